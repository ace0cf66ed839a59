// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/title_collator.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#include <unicode/unistr.h>

#include <cstring>

namespace orlith {

TitleCollator::TitleCollator(const char* locale)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale where = locale ? icu::Locale(locale) : icu::Locale::getDefault();
    // The POSIX locale's collation is code point order, upper case first; a user without a
    // locale still expects a dictionary order.
    if (std::strcmp(where.getName(), "en_US_POSIX") == 0 || std::strcmp(where.getLanguage(), "") == 0)
        where = icu::Locale::getRoot();
    m_pCollator.reset(icu::Collator::createInstance(where, status));
    if (U_FAILURE(status))
        m_pCollator.reset();
    if (m_pCollator) {
        status = U_ZERO_ERROR;
        m_pCollator->setStrength(icu::Collator::SECONDARY);
    }
}

TitleCollator::~TitleCollator() = default;

int TitleCollator::Compare(std::string_view a, std::string_view b) const
{
    if (m_pCollator) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result = m_pCollator->compareUTF8(
            icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        if (U_SUCCESS(status))
            return result == UCOL_LESS ? -1 : (result == UCOL_GREATER ? 1 : 0);
    }
    // Without collation data, case-folded code point order still treats the cases alike.
    const auto ua = icu::UnicodeString::fromUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())));
    const auto ub = icu::UnicodeString::fromUTF8(icu::StringPiece(b.data(), static_cast<int32_t>(b.size())));
    return ua.caseCompare(ub, U_FOLD_CASE_DEFAULT);
}

std::string TitleCollator::SortKey(std::string_view title) const
{
    const auto text = icu::UnicodeString::fromUTF8(icu::StringPiece(title.data(), static_cast<int32_t>(title.size())));
    if (!m_pCollator)
        return std::string(title); // no collation data: the caller still gets a total order
    std::string key(static_cast<std::size_t>(text.length()) * 4 + 16, '\0');
    for (;;) {
        const int32_t length = m_pCollator->getSortKey(text, reinterpret_cast<uint8_t*>(key.data()),
                                                       static_cast<int32_t>(key.size()));
        if (length <= static_cast<int32_t>(key.size())) {
            // The key ends with a zero byte, which adds nothing to the order.
            key.resize(length > 0 ? static_cast<std::size_t>(length) - 1 : 0);
            return key;
        }
        key.resize(static_cast<std::size_t>(length));
    }
}

std::function<bool(std::string_view, std::string_view)> TitleCollator::TitleLess() const
{
    return [this](std::string_view a, std::string_view b) { return Less(a, b); };
}

} // namespace orlith
