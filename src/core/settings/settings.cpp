// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/settings.h"

#include "core/settings/setting_names.h"
#include "core/util/path_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace orlith {

using namespace setting_names;

namespace {

// Turns the raw integers and strings of an ISettingsStore into typed settings and back. Most
// getters go through the shared private readers at the end, which supply the default for a missing
// value and, for ranged numbers, also put that default in place of a value out of range. Setters
// pass numbers on unchecked, so the rules take effect on reading; the list of language tags is
// filtered in both directions. Margins are kept as text, which the helpers below parse and format
// independently of the user's locale. The only state is the reference to the store, which must
// outlive the object.
constexpr char kDefaultMarginText[] = "0.5";
constexpr double kMaxMargin = 100.0;

// Lists the six white-space characters of the "C" locale by hand, because std::isspace follows the
// current locale and is undefined for a negative char.
bool IsCSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// The text-to-double rule of margins, as strtod reads it in the "C" locale: leading white space,
// one optional sign, then the longest decimal or "0x" hexadecimal number, infinity or NaN; 0 when
// there is none. std::from_chars does the locale-free part but takes neither '+' nor the "0x"
// prefix, so those are handled here. A number too large or too small for a double gives 0: strtod
// would give infinity or almost 0, and either is read as a margin of 0 anyway.
double MarginTextToDouble(const std::string& text)
{
    // For example, " -0.5in" skips the space, notes the sign, parses 0.5 and ignores "in", giving
    // -0.5, which ReadMargin then turns into 0; "+0x1.8" gives 1.5.
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && IsCSpace(*p))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // from_chars accepts a minus of its own, so without this test "+-5" would be read as -5
    // instead of 0. Text that is empty or ends after the sign also stops here, and the end is
    // tested first so that *p is not read there.
    if (p == end || *p == '+' || *p == '-')
        return 0.0;

    double value = 0.0;
    std::from_chars_result result{};
    // The length test comes first so that p[1] exists. In the general format from_chars would stop
    // at the x of "0x10" and give 0; this branch skips the prefix and gives 16.
    if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        // from_chars would also take a sign, "inf" or "nan" after the prefix; strtod does not.
        if (end - p == 2 || !(std::isxdigit(static_cast<unsigned char>(p[2])) || p[2] == '.'))
            return 0.0;
        result = std::from_chars(p + 2, end, value, std::chars_format::hex);
    } else
        result = std::from_chars(p, end, value, std::chars_format::general);
    // A bare "0x" is read by strtod as the number 0 followed by junk.
    if (result.ec != std::errc())
        return 0.0;
    // The sign was taken off before parsing, so it is put back here for decimal and hexadecimal
    // numbers alike. Text after the number is accepted, since result.ptr is not compared with the
    // end.
    return negative ? -value : value;
}

// printf's "%f" without printf, whose decimal point follows the user's locale.
std::string FormatFixed(double value)
{
    // The longest finite double in this format has a minus, 309 digits, a point and six decimals,
    // 317 characters in all, so to_chars has room enough and its error code needs no test. The
    // value 0.5 gives "0.500000".
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    // to_chars writes no terminating zero, so the length has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

// Builds the value name of one numbered entry: "File" and 3 give "File3". The number is neither
// checked nor padded, so callers must keep it within their list's range.
std::string NumberedName(const char* prefix, int number)
{
    return prefix + std::to_string(number);
}

} // namespace

// Section "Settings".

bool Settings::AutoSave() const
{
    return ReadBool(kSettingsSection, kAutoSave, false);
}
void Settings::SetAutoSave(bool on)
{
    WriteBool(kSettingsSection, kAutoSave, on);
}

int Settings::AutoSaveMinutes() const
{
    return ReadIntInRange(kSettingsSection, kAutoSaveMinutes, 15, 1, 60);
}
// A number outside 1 to 60 is stored as given but reads back as 15, so a caller that wants its
// choice kept must stay within the range.
void Settings::SetAutoSaveMinutes(int minutes)
{
    WriteInt(kSettingsSection, kAutoSaveMinutes, minutes);
}

bool Settings::SaveBackup() const
{
    return ReadBool(kSettingsSection, kSaveBackup, true);
}
void Settings::SetSaveBackup(bool on)
{
    WriteBool(kSettingsSection, kSaveBackup, on);
}

// The range check runs before the cast, so callers get one of the three enumerators: a stored 7
// gives 3, NewDocument. The upper bound must grow with the enumeration, or a new choice would read
// back as the default.
StartupFile Settings::RadioButton() const
{
    return static_cast<StartupFile>(ReadIntInRange(kSettingsSection, kRadioButton, 3, 1, 3));
}
void Settings::SetRadioButton(StartupFile choice)
{
    WriteInt(kSettingsSection, kRadioButton, static_cast<int>(choice));
}

std::string Settings::StartupFileName() const
{
    return ReadString(kSettingsSection, kStartupFileName);
}
void Settings::SetStartupFileName(const std::string& path)
{
    WriteString(kSettingsSection, kStartupFileName, path);
}

bool Settings::DrawOutlineGraphics() const
{
    return ReadBool(kSettingsSection, kDrawOutlineGraphics, true);
}
void Settings::SetDrawOutlineGraphics(bool on)
{
    WriteBool(kSettingsSection, kDrawOutlineGraphics, on);
}

bool Settings::DrawNestingLines() const
{
    return ReadBool(kSettingsSection, kDrawNestingLines, true);
}
void Settings::SetDrawNestingLines(bool on)
{
    WriteBool(kSettingsSection, kDrawNestingLines, on);
}

bool Settings::SaveSizeAndPosition() const
{
    return ReadBool(kSettingsSection, kSaveSizeAndPosition, false);
}
void Settings::SetSaveSizeAndPosition(bool on)
{
    WriteBool(kSettingsSection, kSaveSizeAndPosition, on);
}

bool Settings::RememberOutlineArrangement() const
{
    return ReadBool(kSettingsSection, kRememberOutlineArrangement, true);
}
void Settings::SetRememberOutlineArrangement(bool on)
{
    WriteBool(kSettingsSection, kRememberOutlineArrangement, on);
}

bool Settings::ShowToolbar() const
{
    return ReadBool(kSettingsSection, kShowToolbar, true);
}
void Settings::SetShowToolbar(bool on)
{
    WriteBool(kSettingsSection, kShowToolbar, on);
}

bool Settings::ShowStatusbar() const
{
    return ReadBool(kSettingsSection, kShowStatusbar, true);
}
void Settings::SetShowStatusbar(bool on)
{
    WriteBool(kSettingsSection, kShowStatusbar, on);
}

bool Settings::NumberOutline() const
{
    return ReadBool(kSettingsSection, kNumberOutline, true);
}
void Settings::SetNumberOutline(bool on)
{
    WriteBool(kSettingsSection, kNumberOutline, on);
}

// Zero is a valid count, so the low bound is 0 and a stored 0 stays 0, while 17 or -1 gives 4.
int Settings::MRUFiles() const
{
    return ReadIntInRange(kSettingsSection, kMRUFiles, 4, 0, kMaxMRUFiles);
}
void Settings::SetMRUFiles(int count)
{
    WriteInt(kSettingsSection, kMRUFiles, count);
}

// Asks the store directly because ReadString's default is the empty string, and a missing address
// has to give the built-in one.
std::string Settings::WebSiteAddress() const
{
    return m_store.GetProfileString(kSettingsSection, kWebSiteAddress, kDefaultWebSiteAddress);
}
void Settings::SetWebSiteAddress(const std::string& address)
{
    WriteString(kSettingsSection, kWebSiteAddress, address);
}

int Settings::PreviewPages() const
{
    return ReadInt(kSettingsSection, kPreviewPages, 0);
}
void Settings::SetPreviewPages(int pages)
{
    WriteInt(kSettingsSection, kPreviewPages, pages);
}

// Section "SizeAndPosition".

bool Settings::Horizontal() const
{
    return ReadBool(kSizeAndPositionSection, kHorizontal, false);
}
void Settings::SetHorizontal(bool on)
{
    WriteBool(kSizeAndPositionSection, kHorizontal, on);
}

// Negative coordinates pass unchanged, since a window may lie left of or above the primary
// screen's origin. A stored -1 therefore cannot be told from a missing value; the other three
// edges behave the same way.
int Settings::WindowLeft() const
{
    return ReadInt(kSizeAndPositionSection, kLeft, -1);
}
void Settings::SetWindowLeft(int x)
{
    WriteInt(kSizeAndPositionSection, kLeft, x);
}

int Settings::WindowTop() const
{
    return ReadInt(kSizeAndPositionSection, kTop, -1);
}
void Settings::SetWindowTop(int y)
{
    WriteInt(kSizeAndPositionSection, kTop, y);
}

int Settings::WindowRight() const
{
    return ReadInt(kSizeAndPositionSection, kRight, -1);
}
void Settings::SetWindowRight(int x)
{
    WriteInt(kSizeAndPositionSection, kRight, x);
}

int Settings::WindowBottom() const
{
    return ReadInt(kSizeAndPositionSection, kBottom, -1);
}
void Settings::SetWindowBottom(int y)
{
    WriteInt(kSizeAndPositionSection, kBottom, y);
}

bool Settings::Maximized() const
{
    return ReadBool(kSizeAndPositionSection, kMaximized, false);
}
void Settings::SetMaximized(bool on)
{
    WriteBool(kSizeAndPositionSection, kMaximized, on);
}

// Folds all negative numbers into one sentinel, so callers need to compare with
// kNoSplitterPosition only: -7 gives -1. A missing value is a different case, as its default of 0
// is returned as position 0.
int Settings::SplitterPosition() const
{
    const int position = ReadInt(kSizeAndPositionSection, kSplitterPosition, 0);
    return position < 0 ? kNoSplitterPosition : position;
}
void Settings::SetSplitterPosition(int position)
{
    WriteInt(kSizeAndPositionSection, kSplitterPosition, position);
}

// Section "Margins".

float Settings::ReadMargin(const std::string& valueName) const
{
    // The default goes through the same parser as stored text, so a missing margin is 0.5 in
    // whichever unit is stored, not always half an inch.
    const double value = MarginTextToDouble(m_store.GetProfileString(kMarginsSection, valueName, kDefaultMarginText));
    // Written so that NaN, which compares false both ways, also reads as 0.
    if (!(value >= 0.0 && value <= kMaxMargin))
        return 0.0f;
    return static_cast<float>(value);
}

// Compares with zero instead of casting, so that a stored 5 still gives a valid enumerator.
MarginUnit Settings::ReadMarginUnit() const
{
    return ReadInt(kMarginsSection, kUnit, 0) == 0 ? MarginUnit::Inches : MarginUnit::Centimetres;
}

// ReadMargin applies its limit of 100 to the number in its stored unit, before the conversion: 100
// centimetres give about 39.37 inches, but 150 give 0. Margin and unit are two separate reads, so
// both must be up to date in the store before this is called.
float Settings::ReadMarginInches(const std::string& valueName) const
{
    const float margin = ReadMargin(valueName);
    // The product is computed in double and narrowed once; 2.54 centimetres give about 1 inch.
    if (ReadMarginUnit() == MarginUnit::Centimetres)
        return static_cast<float>(margin * kInchesPerCentimetre);
    return margin;
}

// The text carries no unit, so the stored unit has to match it: "2.540000" means about one inch
// under centimetres and 2.54 inches under inches. The number is not limited here, and one above
// 100 reads back as 0.
void Settings::WriteMargin(const std::string& valueName, float margin)
{
    m_store.WriteProfileString(kMarginsSection, valueName, FormatFixed(margin));
}

void Settings::WriteMarginUnit(MarginUnit unit)
{
    WriteInt(kMarginsSection, kUnit, static_cast<int>(unit));
}

// Section "Print".

PrintWhat Settings::PrintMode1() const
{
    // The default 2 is the middle enumerator, Texts, so a stored 0 or 4 gives 2 and not the
    // nearest choice.
    return static_cast<PrintWhat>(ReadIntInRange(kPrintSection, kPrintMode1, 2, 1, 3));
}
void Settings::SetPrintMode1(PrintWhat what)
{
    WriteInt(kPrintSection, kPrintMode1, static_cast<int>(what));
}

PrintWhich Settings::PrintMode2() const
{
    return static_cast<PrintWhich>(ReadIntInRange(kPrintSection, kPrintMode2, 1, 1, 2));
}
void Settings::SetPrintMode2(PrintWhich which)
{
    WriteInt(kPrintSection, kPrintMode2, static_cast<int>(which));
}

bool Settings::PrintHeadings() const
{
    return ReadBool(kPrintSection, kPrintHeadings, true);
}
void Settings::SetPrintHeadings(bool on)
{
    WriteBool(kPrintSection, kPrintHeadings, on);
}

bool Settings::PrintPageNumbers() const
{
    return ReadBool(kPrintSection, kPrintPageNumbers, true);
}
void Settings::SetPrintPageNumbers(bool on)
{
    WriteBool(kPrintSection, kPrintPageNumbers, on);
}

// Section "Spelling".

bool Settings::CheckSpelling() const
{
    return ReadBool(kSpellingSection, kCheckSpelling, false);
}
void Settings::SetCheckSpelling(bool on)
{
    WriteBool(kSpellingSection, kCheckSpelling, on);
}

// Space and comma are refused, which is what lets SetSpellingLanguages join tags with a space and
// SpellingLanguages split them again. "en_US" and "sr@latin" pass; an empty text and "en US" fail.
bool Settings::IsLanguageTag(const std::string& tag)
{
    if (tag.empty() || tag.size() > kMaxLanguageTagBytes)
        return false;
    return std::all_of(tag.begin(), tag.end(), [](char ch) {
        // std::isalnum needs a value that an unsigned char can hold, and its answer above 0x7F
        // depends on the locale, so the byte is converted and tested against 0x80 first.
        const auto byte = static_cast<unsigned char>(ch);
        return byte < 0x80 && (std::isalnum(byte) || ch == '_' || ch == '-' || ch == '@');
    });
}

std::vector<std::string> Settings::SpellingLanguages() const
{
    const std::string stored = ReadString(kSpellingSection, kSpellingLanguages);
    std::vector<std::string> tags;
    // A list no person chose would be this long; it is read as no choice rather than in part.
    if (stored.size() > kMaxLanguageListBytes)
        return tags;
    std::size_t from = 0;
    // The limit counts tags kept, not pieces read. The start may equal the size when the text is
    // empty or ends in a separator; substr then gives an empty piece, whereas a start beyond the
    // size would throw.
    while (from <= stored.size() && tags.size() < kMaxSpellingLanguages) {
        // For "en_US, de_DE" the gaps are 5, 6 and 12: the pieces are "en_US", an empty one
        // between comma and space, which IsLanguageTag drops, and "de_DE". After the last
        // separator the search gives npos, which is cut to the size; otherwise gap + 1 would wrap
        // to 0 and start the text over.
        const std::size_t gap = std::min(stored.find_first_of(" ,", from), stored.size());
        std::string tag = stored.substr(from, gap - from);
        if (IsLanguageTag(tag) && std::find(tags.begin(), tags.end(), tag) == tags.end())
            tags.push_back(std::move(tag));
        from = gap + 1;
    }
    return tags;
}
// An empty list is stored as an empty string, which reads back as no tags. Sixteen tags of 64
// bytes with 15 spaces take 1039 bytes, well under the 4096 above which the reader drops the whole
// list.
void Settings::SetSpellingLanguages(const std::vector<std::string>& tags)
{
    std::string joined;
    for (const std::string& tag : tags) {
        if (!IsLanguageTag(tag))
            continue;
        // Testing the text built so far, not the position in the list, keeps a skipped first tag
        // from leaving a leading space.
        if (!joined.empty())
            joined += ' ';
        joined += tag;
    }
    WriteString(kSpellingSection, kSpellingLanguages, joined);
}

// Sections kept by other parts of the program.

std::string Settings::RecentFile(int number) const
{
    // A missing entry and an overlong one both come back empty. The overlong value stays in the
    // store, so the other entries keep their numbers.
    std::string path = ReadString(kRecentFileListSection, NumberedName(kRecentFilePrefix, number));
    if (!IsPathLengthValid(path))
        return {};
    return path;
}
void Settings::SetRecentFile(int number, const std::string& path)
{
    WriteString(kRecentFileListSection, NumberedName(kRecentFilePrefix, number), path);
}

std::string Settings::MRUSearchItem(int number) const
{
    return ReadString(kSearchSection, NumberedName(kMRUSearchItemPrefix, number));
}
void Settings::SetMRUSearchItem(int number, const std::string& entry)
{
    WriteString(kSearchSection, NumberedName(kMRUSearchItemPrefix, number), entry);
}

// The document's path is itself the value name, so a renamed or moved document has no arrangement
// under its new path.
std::string Settings::Configuration(const std::string& path) const
{
    return ReadString(kConfigurationsSection, path);
}
void Settings::SetConfiguration(const std::string& path, const std::string& arrangement)
{
    WriteString(kConfigurationsSection, path, arrangement);
}

// The shared rules.

bool Settings::ReadBool(const char* section, const char* name, bool defaultValue) const
{
    // The store has no boolean type, so the default travels as 1 or 0. Comparing with 0 instead of
    // 1 makes a stored 2 or -1 read as on.
    return m_store.GetProfileInt(section, name, defaultValue ? 1 : 0) != 0;
}

void Settings::WriteBool(const char* section, const char* name, bool on)
{
    WriteInt(section, name, on ? 1 : 0);
}

int Settings::ReadInt(const char* section, const char* name, int defaultValue) const
{
    return m_store.GetProfileInt(section, name, defaultValue);
}

// Falls back to the default, not to the nearest bound, and both bounds belong to the range: with 1
// to 60 and a default of 15, 60 stays 60 and 61 gives 15. The default must lie within the bounds
// itself.
int Settings::ReadIntInRange(const char* section, const char* name, int defaultValue, int low, int high) const
{
    const int value = ReadInt(section, name, defaultValue);
    return value < low || value > high ? defaultValue : value;
}

void Settings::WriteInt(const char* section, const char* name, int value)
{
    m_store.WriteProfileInt(section, name, value);
}

// With an empty default, a missing value cannot be told from a stored empty one.
std::string Settings::ReadString(const char* section, const std::string& name) const
{
    return m_store.GetProfileString(section, name, std::string());
}

void Settings::WriteString(const char* section, const std::string& name, const std::string& value)
{
    m_store.WriteProfileString(section, name, value);
}

} // namespace orlith
