// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/font_setting.h"

#include "core/settings/memory_settings_store.h"
#include "core/settings/program_fonts.h"
#include "core/settings/setting_names.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace orlith {
namespace {

using namespace setting_names;

// Checks how fonts are saved to and loaded from a settings store, field by field, and what loading
// does with values that do not fit a field. The order of this list matters: it is the order in
// which a font's fields are expected to be written and read. A recording store notes each access
// as "section/name", and tests compare its notes with the list built from these names. The last
// test loads the program's three fonts together and checks the order of their sections as well.
const char* const kFieldNames[] = {kHeight,        kWidth,     kEscapement,     kOrientation, kWeight,
                                   kItalic,        kUnderline, kStrikeOut,      kCharSet,     kOutPrecision,
                                   kClipPrecision, kQuality,   kPitchAndFamily, kFaceName};

// A memory store that also notes the order in which values are asked for and written.
class RecordingStore final : public ISettingsStore {
public:
    // Notes the request before passing it on, so a value that is missing and comes back as the
    // default is recorded too.
    std::int32_t GetProfileInt(const std::string& section, const std::string& name, std::int32_t defaultValue) override
    {
        m_reads.push_back(section + "/" + name);
        return m_store.GetProfileInt(section, name, defaultValue);
    }
    std::string GetProfileString(const std::string& section, const std::string& name,
                                 const std::string& defaultValue) override
    {
        m_reads.push_back(section + "/" + name);
        return m_store.GetProfileString(section, name, defaultValue);
    }
    void WriteProfileInt(const std::string& section, const std::string& name, std::int32_t value) override
    {
        m_writes.push_back(section + "/" + name);
        m_store.WriteProfileInt(section, name, value);
    }
    void WriteProfileString(const std::string& section, const std::string& name, const std::string& value) override
    {
        m_writes.push_back(section + "/" + name);
        m_store.WriteProfileString(section, name, value);
    }
    // Passed on without a note, so removing a section leaves no trace in the recorded reads or
    // writes.
    void RemoveSection(const std::string& section) override { m_store.RemoveSection(section); }

    // Tests use this inner store directly to set up or inspect values, which keeps their own
    // accesses out of the notes below.
    MemorySettingsStore m_store;
    std::vector<std::string> m_reads;
    std::vector<std::string> m_writes;
};

// Builds the notes that one full save or load of a section should leave, in field order.
std::vector<std::string> FieldsOf(const std::string& section)
{
    std::vector<std::string> names;
    for (const char* name : kFieldNames)
        names.push_back(section + "/" + name);
    return names;
}

// Every field has a value different from the others and from zero, so a field that is skipped or
// swapped with another shows up in a comparison.
LogFont SampleFont()
{
    LogFont font;
    font.lfHeight = -13;
    font.lfWidth = 7;
    font.lfEscapement = 900;
    font.lfOrientation = -900;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfUnderline = 2;
    font.lfStrikeOut = 3;
    font.lfCharSet = 255;
    font.lfOutPrecision = 4;
    font.lfClipPrecision = 5;
    font.lfQuality = 6;
    font.lfPitchAndFamily = 0x22;
    font.lfFaceName = "Times New Roman";
    return font;
}

TEST(CFontSettingTest, MissingSectionLoadsThePlatformDefault)
{
    MemorySettingsStore store;
    CFontSetting setting(kTextFontSection);
    // Filled beforehand so that Load has something to reset: a Load that left fields alone when
    // the section is missing would fail here.
    setting.Font() = SampleFont();
    setting.Load(store);
    EXPECT_TRUE(setting.Font().IsPlatformDefault());
}

TEST(CFontSettingTest, SaveWritesEveryFieldInOrderAndLoadReadsThemBack)
{
    RecordingStore store;
    CFontSetting saved(kOutlineFontSection);
    saved.Font() = SampleFont();
    saved.Save(store);
    EXPECT_EQ(store.m_writes, FieldsOf(kOutlineFontSection));
    // Read through the inner store, because the check of m_reads further down expects nothing but
    // the reads made by Load. The 255 also shows that a byte field is stored unsigned, not as -1.
    EXPECT_EQ(store.m_store.GetProfileInt(kOutlineFontSection, kCharSet, 0), 255);
    EXPECT_EQ(store.m_store.GetProfileInt(kOutlineFontSection, kHeight, 0), -13);
    EXPECT_EQ(store.m_store.GetProfileString(kOutlineFontSection, kFaceName, ""), "Times New Roman");

    CFontSetting loaded(kOutlineFontSection);
    loaded.Load(store);
    EXPECT_EQ(store.m_reads, FieldsOf(kOutlineFontSection));
    EXPECT_EQ(loaded.Font(), SampleFont());
}

TEST(CFontSettingTest, ByteFieldsKeepTheLowEightBits)
{
    // Only the value modulo 256 survives: 257 is 0x101 and gives 1, -256 ends in a zero byte and
    // gives 0, and INT_MAX ends in 0xFF and gives 255.
    const std::pair<std::int32_t, std::uint8_t> cases[] = {
        {0, 0}, {1, 1}, {255, 255}, {256, 0}, {257, 1}, {-1, 255}, {-256, 0}, {INT_MAX, 255}, {INT_MIN, 0},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        MemorySettingsStore store;
        // The same number goes into all eight byte fields, so one pass covers each of them.
        for (const char* name :
             {kItalic, kUnderline, kStrikeOut, kCharSet, kOutPrecision, kClipPrecision, kQuality, kPitchAndFamily})
            store.WriteProfileInt(kPrinterFontSection, name, stored);
        CFontSetting setting(kPrinterFontSection);
        setting.Load(store);
        const LogFont& font = setting.Font();
        for (const std::uint8_t field :
             {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
              font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
            EXPECT_EQ(field, expected);
    }
}

TEST(CFontSettingTest, IntegerFieldsKeepAllThirtyTwoBits)
{
    MemorySettingsStore store;
    store.WriteProfileInt(kTextFontSection, kEscapement, INT_MIN);
    store.WriteProfileInt(kTextFontSection, kOrientation, INT_MAX);
    store.WriteProfileInt(kTextFontSection, kWeight, 1000);
    CFontSetting setting(kTextFontSection);
    setting.Load(store);
    EXPECT_EQ(setting.Font().lfEscapement, INT_MIN);
    EXPECT_EQ(setting.Font().lfOrientation, INT_MAX);
    EXPECT_EQ(setting.Font().lfWeight, 1000);
    // The height was not stored, so it loads as 0 although other fields of the section are
    // present.
    EXPECT_EQ(setting.Font().lfHeight, 0);
}

TEST(CFontSettingTest, HeightAndWidthAreClampedToASaneSize)
{
    // The sign is kept and the limit applies on both sides: -500 passes unchanged, while -501
    // becomes -500. INT_MIN is worth a row because its absolute value does not fit in 32 bits.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0},       {-13, -13},    {13, 13},    {-500, -500},    {500, 500},
        {-501, -500}, {-5000, -500}, {5000, 500}, {INT_MIN, -500}, {INT_MAX, 500},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        MemorySettingsStore store;
        store.WriteProfileInt(kOutlineFontSection, kHeight, stored);
        store.WriteProfileInt(kOutlineFontSection, kWidth, stored);
        CFontSetting setting(kOutlineFontSection);
        setting.Load(store);
        EXPECT_EQ(setting.Font().lfHeight, expected);
        EXPECT_EQ(setting.Font().lfWidth, expected);
    }
    // Ties the constant to the numbers written out in the table above.
    EXPECT_EQ(LogFont::kMaxHeight, 500);
}

// The field holds 31 characters, counted as characters and not as bytes. Thirty letters and one
// two-byte letter make 32 bytes and stay whole, while a 32nd character is dropped with all its
// bytes. A zero byte ends the name.
TEST(CFontSettingTest, FaceNameIsCutToFitItsField)
{
    const std::string a30(30, 'A');
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Arial", "Arial"},
        {std::string(31, 'B'), std::string(31, 'B')},
        {std::string(32, 'B'), std::string(31, 'B')},
        {std::string(100, 'B'), std::string(31, 'B')},
        {a30 + "\xC3\xA9", a30 + "\xC3\xA9"},         // 31 characters, 32 bytes
        {a30 + "\xC3\xA9\xC3\xA9", a30 + "\xC3\xA9"}, // a two-byte character is not split
        {a30 + "Z\xE6\x97\xA5", a30 + "Z"},
        {std::string("Arial\0Black", 11), "Arial"},
        {std::string(31, '\xE6') + "X", std::string(31, '\xE6')}, // stray bytes count one each
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        MemorySettingsStore store;
        store.WriteProfileString(kTextFontSection, kFaceName, stored);
        CFontSetting setting(kTextFontSection);
        setting.Load(store);
        EXPECT_EQ(setting.Font().lfFaceName, expected);
    }
}

TEST(CFontSettingTest, SaveStoresOnlyWhatTheFaceNameFieldHolds)
{
    MemorySettingsStore store;
    CFontSetting setting(kTextFontSection);
    // Set directly on the font, past the cut that Load makes, so Save has to shorten the 40
    // letters to 31 itself.
    setting.Font().lfFaceName = std::string(40, 'C');
    setting.Save(store);
    EXPECT_EQ(store.GetProfileString(kTextFontSection, kFaceName, ""), std::string(31, 'C'));
}

TEST(CFontSettingTest, EmptySectionIsNotPersistent)
{
    MemorySettingsStore store;
    // These two entries lie under the empty section name itself, so a Save or Load that used that
    // name would change them or pick them up.
    store.WriteProfileInt("", kHeight, 12);
    store.WriteProfileString("", kFaceName, "Courier");
    CFontSetting setting;
    setting.Font() = SampleFont();
    setting.Save(store);
    // Still the two entries from above, and the height is still 12 rather than the sample font's
    // -13: Save wrote nothing.
    EXPECT_EQ(store.Size(), 2u);
    EXPECT_EQ(store.GetProfileInt("", kHeight, 0), 12);

    setting.Load(store);
    // Load does not just return early. It replaces the sample font with the default and ignores
    // the stored height of 12.
    EXPECT_TRUE(setting.Font().IsPlatformDefault());
}

// A value of the wrong type counts as absent and is not converted: the string "12" does not become
// the height 12, nor the number 5 a face name.
TEST(CFontSettingTest, StringStoredWhereAnIntegerBelongsLoadsAsZero)
{
    MemorySettingsStore store;
    store.WriteProfileString(kTextFontSection, kHeight, "12");
    store.WriteProfileInt(kTextFontSection, kFaceName, 5);
    CFontSetting setting(kTextFontSection);
    setting.Load(store);
    EXPECT_EQ(setting.Font().lfHeight, 0);
    EXPECT_EQ(setting.Font().lfFaceName, "");
}

TEST(ProgramFontsTest, EachFontHasItsSectionAndThePrinterFontLoadsFirst)
{
    RecordingStore store;
    // Each section gets one value in a different field, so a font loaded from the wrong section
    // would be noticed.
    store.m_store.WriteProfileInt(kOutlineFontSection, kHeight, -11);
    store.m_store.WriteProfileString(kTextFontSection, kFaceName, "Courier New");
    store.m_store.WriteProfileInt(kPrinterFontSection, kWeight, 700);

    ProgramFonts fonts;
    // The sections are empty until SelectSectionsAndLoad names them, and a font with an empty
    // section is not persistent. Loading or saving before that call would therefore not touch the
    // store.
    EXPECT_EQ(fonts.m_outlineFont.Section(), "");
    fonts.SelectSectionsAndLoad(store);

    EXPECT_EQ(fonts.m_outlineFont.Section(), "OutlineFont");
    EXPECT_EQ(fonts.m_textFont.Section(), "TextFont");
    EXPECT_EQ(fonts.m_printerFont.Section(), "PrinterFont");
    EXPECT_EQ(fonts.m_outlineFont.Font().lfHeight, -11);
    EXPECT_EQ(fonts.m_textFont.Font().lfFaceName, "Courier New");
    EXPECT_EQ(fonts.m_printerFont.Font().lfWeight, 700);
    EXPECT_EQ(fonts.m_printerFont.Font().lfHeight, 0);

    // The expected order is printer, outline, text, with fourteen reads for each font and 42 in
    // all.
    std::vector<std::string> expected = FieldsOf(kPrinterFontSection);
    for (const char* section : {kOutlineFontSection, kTextFontSection}) {
        const std::vector<std::string> fields = FieldsOf(section);
        expected.insert(expected.end(), fields.begin(), fields.end());
    }
    EXPECT_EQ(store.m_reads, expected);
    // Loading must not write defaults back for the fields it did not find.
    EXPECT_TRUE(store.m_writes.empty());
}

} // namespace
} // namespace orlith
