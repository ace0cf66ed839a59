// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The program's texts are written in English and looked up in the catalogue of the user's
// language where they are shown. The marks below expand to the text itself; the translation
// tools read them (lupdate -tr-function-alias QT_TR_NOOP=ORLITH_TEXT,QT_TR_N_NOOP=
// ORLITH_COUNT_TEXT,Q_DECLARE_TR_FUNCTIONS=ORLITH_TEXT_CONTEXT, as cmake/translations.cmake
// runs it), and ORLITH_TEXT_CONTEXT puts every marked text of a namespace into the one context
// the catalogue is looked up in.

/// A program text the catalogue translates.
#define ORLITH_TEXT(text) text
/// A program text that counts: the catalogue holds a form for each plural of the language.
#define ORLITH_COUNT_TEXT(text) text
/// Names the catalogue's context for the marked texts of the enclosing namespace or class.
#define ORLITH_TEXT_CONTEXT(name) static_assert(true, #name)

namespace orlith {

/// The catalogue's one context.
inline constexpr const char* kTextContext = "Orlith";

/// A text that counts, in English: the form for other numbers (the one the catalogue knows the
/// text by) and the form for one. "%n" in either stands for the number.
struct CountText {
    const char* strOther;
    const char* strOne;
};

/// Looks the program's texts up in the user's language. The GUI answers it with Qt's
/// translator; without one every text is shown as written.
class ITextCatalogue {
public:
    virtual ~ITextCatalogue() = default;
    /// The translation of `text`, or an empty string when the catalogue has none.
    virtual std::string Translate(std::string_view text) const = 0;
    /// The translation of the count text `text` in the plural form for `count`, "%n" still in it;
    /// empty when the catalogue has none.
    virtual std::string TranslateCount(std::string_view text, long long count) const = 0;
    /// `number` written as the interface's language writes it.
    virtual std::string FormatNumber(long long number) const = 0;
};

/// Makes `catalogue` the one that Tr and TrCount consult (null: none, English as written).
/// The catalogue must outlive its use; set it before texts are shown, from the main thread.
void SetTextCatalogue(const ITextCatalogue* catalogue);

/// The program text `text` in the interface's language; as written when there is no translation.
/// Translate before filling a placeholder, so the catalogue is asked for the text as written.
std::string Tr(std::string_view text);

/// The count text for `count` in the interface's language, "%n" filled with the number.
std::string TrCount(const CountText& text, long long count);

/// `number` as the interface's language writes it (plain digits in English).
std::string FormatNumber(long long number);

} // namespace orlith
