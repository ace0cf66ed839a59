// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/inserted_text.h"

#include "support/allocation_failure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <stdlib.h>

namespace orlith {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

TEST(InsertedTextTest, TheFileBytesGiveTheTextAsTheRulesSay)
{
    // Cases with a zero byte need the s suffix: a plain literal turned into a std::string would
    // stop at the first zero, and the bytes after it would never reach the decoder. The Ctrl+Z
    // literals followed by "b" are split because a hex escape would otherwise take the letter as
    // another digit.
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"empty", "", ""},
        {"plain", "line one\r\nline two", "line one\r\nline two"},
        {"line_ends_as_in_the_file", "a\nb\rc\r\n", "a\nb\rc\r\n"},
        {"trailing_ctrl_z_dropped", "notes\x1a", "notes"},
        {"only_one_ctrl_z_dropped", "notes\x1a\x1a", "notes\x1a"},
        {"ctrl_z_inside_stays",
         "a\x1a"
         "b",
         "a\x1a"
         "b"},
        {"just_ctrl_z", "\x1a", ""},
        {"cut_at_first_zero", "before\0after\0more"s, "before"},
        {"zero_first", "\0abc"s, ""},
        {"zero_before_ctrl_z", "ab\0\x1a"s, "ab"},
        {"utf8_kept", "caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
        {"windows_1252_decoded", "caf\xe9 \x80", "caf\xc3\xa9 \xe2\x82\xac"},
        {"utf8_after_the_zero_is_not_looked_at", "caf\xc3\xa9\0\xe9"s, "caf\xc3\xa9"},
        {"surrogate_form_is_not_utf8", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The three bytes of the surrogate case look like UTF-8 but encode a surrogate, so each is
        // decoded by itself as Windows-1252: ED, A0 and 80 become U+00ED, U+00A0 and U+20AC. Only
        // bytes before the first zero influence that choice, so the stray E9 after a zero leaves
        // valid UTF-8 as it is.
        EXPECT_EQ(DecodeInsertedTextFile(testCase.bytes), testCase.text);
    }
}

TEST(InsertedTextTest, DateAndTimeTextsAreJoinedByOneSpaceAndTooLongOnesLeftOut)
{
    // These two lie on either side of the limit: a text of kDateTimeBufferSize bytes is dropped,
    // one byte fewer is kept.
    const std::string tooLong(kDateTimeBufferSize, '9');
    const std::string longest(kDateTimeBufferSize - 1, '9');
    // Texts as two locales format the same moment: en_US and de_DE.
    const struct {
        const char* name;
        std::string date;
        std::string time;
        std::string dateAndTime;
    } cases[] = {
        {"en_US", "12/22/26",
         "9:55\xe2\x80\xaf"
         "AM",
         "12/22/26 9:55\xe2\x80\xaf"
         "AM"},
        {"de_DE", "22.12.26", "09:55", "22.12.26 09:55"},
        {"formatting_failed", "", "", " "},
        {"date_too_long", tooLong, "09:55", " 09:55"},
        {"longest_date", longest, "09:55", longest + " 09:55"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(DateOrTimeInsertion(testCase.date), testCase.date.size() < kDateTimeBufferSize ? testCase.date : "");
        // The space is added whatever the parts hold, so two empty parts still give " " and a date
        // that is too long leaves " 09:55".
        EXPECT_EQ(DateAndTimeInsertion(testCase.date, testCase.time), testCase.dateAndTime);
    }
}

// Gives each test a new directory of its own, removed with all its contents afterwards, so file
// names need to be unique only within one test.
class InsertedTextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the generated name over the trailing X characters, so it needs a writable
        // string, and the pattern holds the real path only after the call.
        std::string pattern = (fs::temp_directory_path() / "orlith-inserted-text-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string WriteFile(const std::string& name, const std::string& bytes) const
    {
        const std::string path = (m_dir / name).string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller can read it. Writing to an existing name replaces the old
        // contents, which the loop over "long.txt" relies on.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path m_dir;
};

TEST_F(InsertedTextFileTest, AFileIsReadAsRawBytesAndDecoded)
{
    // The lone E9 is not valid UTF-8, so the file is taken as Windows-1252. The mixed line ends
    // stay as they are, and the final Ctrl+Z is dropped.
    auto text = ReadInsertedTextFile(WriteFile("notes.txt", "one\r\ntwo\n\xe9\x1a"s));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "one\r\ntwo\n\xc3\xa9");
    auto empty = ReadInsertedTextFile(WriteFile("empty.txt", ""));
    // An empty file is a success with an empty text, not an error.
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, "");
}

TEST_F(InsertedTextFileTest, MissingFilesFoldersAndFilesLongerThanTheirLengthCannotBeInserted)
{
    fs::create_directory(m_dir / "folder");
    // A kernel file says it is empty and then gives bytes: the count read differs from the length.
    for (const std::string& path :
         {(m_dir / "missing.txt").string(), (m_dir / "folder").string(), std::string("/proc/self/status")}) {
        SCOPED_TRACE(path);
        auto text = ReadInsertedTextFile(path);
        ASSERT_FALSE(text);
        EXPECT_EQ(text.Error(), InsertTextFileError::CannotInsert);
    }
}

// A file longer than three bytes for each character allowed cannot fit unless a zero byte ends
// its text early; only its start is looked through for one, and nothing of it is kept but that
// text. No allocation of the file's size is allowed meanwhile: reading it whole would need one.
TEST_F(InsertedTextFileTest, AFileLongerThanTheTextAllowedIsRefusedWithoutReadingItWhole)
{
    // The body of 4 MiB is well above the 1 MiB at which allocations are made to fail below, so a
    // read of the whole file would be noticed.
    const std::string body(4 << 20, 'x');
    const struct {
        const char* name;
        std::string bytes;
        std::optional<std::string> text; // none: refused as too large
    } cases[] = {
        {"no zero byte", body, std::nullopt},
        {"a zero byte just past the most the text can take", std::string(3001, 'y') + '\0' + body, std::nullopt},
        {"a zero byte at the last byte it can take", std::string(3000, 'y') + '\0' + body, std::string(3000, 'y')},
        {"a zero byte early", "caf\xe9 au lait\x1a\0"s + body, "caf\xc3\xa9 au lait\x1a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFile("long.txt", c.bytes);
        // Armed only once the file is written, and disarmed straight after the read, so that just
        // the read runs under the limit.
        auto failure = test::AllocationFailure::FromSize(std::size_t{1} << 20);
        // With 1000 characters allowed, the text can take 3 x 1000 = 3000 bytes. A zero byte at
        // offset 3000 therefore still ends an acceptable text, while one at offset 3001 comes too
        // late.
        auto text = ReadInsertedTextFile(path, 1000);
        failure.Disarm();
        // Shows that a refusal came from the size rule and not from a failed allocation.
        EXPECT_FALSE(failure.Fired());
        if (c.text) {
            ASSERT_TRUE(text);
            // In the early zero case the Ctrl+Z stays: it stands before the zero byte, not at the
            // end of the file, and only a Ctrl+Z that is the file's last byte is dropped.
            EXPECT_EQ(*text, *c.text);
        } else {
            ASSERT_FALSE(text);
            EXPECT_EQ(text.Error(), InsertTextFileError::TooLarge);
        }
    }
    // Up to three bytes a character and a Ctrl+Z, the whole file is read and its text given.
    auto text = ReadInsertedTextFile(WriteFile("fits.txt", "\xe2\x82\xac\xe2\x82\xac\x1a"), 2);
    // The file has exactly 2 x 3 + 1 = 7 bytes, the greatest length still read whole for two
    // characters.
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "\xe2\x82\xac\xe2\x82\xac"); // two euro signs
}

TEST_F(InsertedTextFileTest, RunningOutOfMemoryIsReportedAsSuch)
{
    const std::string path = WriteFile("big.txt", std::string(1 << 20, 'x'));
    // Half the file's size: a buffer for the whole megabyte is refused, while small allocations
    // such as those for the path still succeed.
    auto failure = test::AllocationFailure::FromSize(1 << 19);
    auto text = ReadInsertedTextFile(path);
    // Without this check, an error reported for some other reason could pass as the memory failure
    // meant here.
    EXPECT_TRUE(failure.Fired());
    ASSERT_FALSE(text);
    EXPECT_EQ(text.Error(), InsertTextFileError::OutOfMemory);
}

} // namespace
} // namespace orlith
