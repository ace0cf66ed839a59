// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace orlith {

/// Orders titles as the user's locale does, with upper and lower case alike (ICU collation at
/// secondary strength: accents count, case does not). Titles are UTF-8.
class TitleCollator {
public:
    /// A collator for the default locale, or for `locale` (an ICU locale name such as "de").
    explicit TitleCollator(const char* locale = nullptr);
    ~TitleCollator();
    TitleCollator(const TitleCollator&) = delete;
    TitleCollator& operator=(const TitleCollator&) = delete;

    /// Negative, zero or positive as `a` sorts before, with or after `b`.
    int Compare(std::string_view a, std::string_view b) const;
    bool Less(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
    /// Bytes whose plain byte order is Compare()'s order, for sorting many titles at once.
    std::string SortKey(std::string_view title) const;
    /// Less() as a function of two titles, for the sorts that take one; it refers to this collator.
    std::function<bool(std::string_view, std::string_view)> TitleLess() const;

private:
    std::unique_ptr<icu::Collator> m_pCollator;
};

} // namespace orlith
