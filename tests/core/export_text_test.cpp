// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/export_text.h"

#include "core/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orlith {
namespace {

// Checks the exact bytes of exported text: how one entry is ended and repaired, how entries join
// into a file, and that writing in blocks changes nothing. Single entries go through
// AppendExportEntry, with and without its UTF-8 check. The last test feeds the same entries to a
// stream and to a writer held in memory, and compares the two results.
TEST(ExportTextTest, EntriesEndWithCrlfAndLineEndsFollowTheRule)
{
    struct Case {
        const char* name;
        std::string entry;
        std::string bytes;
    };
    // The line ends follow from one rule: add a line feed to the entry, then put a CR before each
    // LF that has none. So "a\r" gains only the LF, while "a\r\n" gains a full CR LF. A
    // surrogate's three bytes give one U+FFFD, but the two bytes of a cut-off character give one
    // each.
    const Case cases[] = {
        {"plain entry", "1. Plans", "1. Plans\r\n"},
        {"empty entry", "", "\r\n"},
        {"inner CR LF kept", "call Ann\r\nbuy paint", "call Ann\r\nbuy paint\r\n"},
        {"lone LF becomes CR LF", "a\nb", "a\r\nb\r\n"},
        {"lone CR unchanged", "a\rb", "a\rb\r\n"},
        {"CR CR LF", "a\r\r\nb", "a\r\r\nb\r\n"},
        {"CR LF at the very end gives an empty line", "a\r\n", "a\r\n\r\n"},
        {"a final lone CR joins the closing line feed", "a\r", "a\r\n"},
        {"UTF-8 kept", "caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80\r\n"},
        {"lone surrogate becomes U+FFFD", "a\xED\xA0\x80z", "a\xEF\xBF\xBDz\r\n"},
        {"malformed byte becomes U+FFFD", "a\xFFz", "a\xEF\xBF\xBDz\r\n"},
        {"line breaks at the edges of eight-byte words", "abcdefg\nabcdefgh\r\nabcdefghi\r",
         "abcdefg\r\nabcdefgh\r\nabcdefghi\r\n"},
        {"controls and DEL inside a long run kept", "abcdefgh\tij\x01klmnop\x7Fqrstuvwx",
         "abcdefgh\tij\x01klmnop\x7Fqrstuvwx\r\n"},
        {"a character right after eight ASCII bytes", "abcdefgh\xC3\xA9\xC3\x9F", "abcdefgh\xC3\xA9\xC3\x9F\r\n"},
        {"a run of characters, a surrogate, a malformed byte, a line break",
         "\xC3\xA9\xE2\x82\xAC\xED\xB0\x80\xC3\xC3\xA9\n",
         "\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBD\xEF\xBF\xBD\xC3\xA9\r\n\r\n"},
        {"bytes 0x8A and 0x8D of characters are no line breaks", "abcdefg\xC4\x8A\xC4\x8D\rz\xE2\x82\xAC\nab\xC4\x8D",
         "abcdefg\xC4\x8A\xC4\x8D\rz\xE2\x82\xAC\r\nab\xC4\x8D\r\n"},
        {"a lead byte cut off at the end", "abc\xE2\x82", "abc\xEF\xBF\xBD\xEF\xBF\xBD\r\n"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendExportEntry(out, c.entry);
        EXPECT_EQ(out, c.bytes) << c.name;
        // A caller that knows the entry is valid gets the same bytes without the check.
        if (IsWellFormedUtf8(c.entry)) {
            std::string known;
            AppendExportEntry(known, c.entry, Utf8Check::KnownValid);
            EXPECT_EQ(known, c.bytes) << c.name << " (known valid)";
        }
    }
}

TEST(ExportTextTest, TheWorkedExampleFile)
{
    const PlainTextLines lines{"1. Plans", "", "call Ann\r\nbuy paint", "", "    1.1. Garden"};
    EXPECT_EQ(ExportTextBytes(lines), "1. Plans\r\n\r\ncall Ann\r\nbuy paint\r\n\r\n    1.1. Garden\r\n");
    // No entries give no bytes, unlike one empty entry, which gives a CR LF.
    EXPECT_EQ(ExportTextBytes({}), "");
}

TEST(ExportTextTest, AStreamWritesTheSameBytesABlockAtATime)
{
    struct Log final : IByteSink {
        bool Write(const char* data, std::size_t size) override
        {
            // Each write is kept apart so that block sizes can be checked, not just the joined
            // bytes.
            writes.emplace_back(data, size);
            return true;
        }
        std::vector<std::string> writes;
    } log;
    ExportTextStream stream(log);
    ExportTextWriter writer;
    // Entry lengths vary, so block ends fall at different places within them. Every seventh entry
    // ends in a line feed and so gives an empty line.
    for (int i = 0; i < 2000; ++i) {
        const std::string entry = std::to_string(i) + ". " + std::string(100, 'x') + "\n" +
                                  std::string(static_cast<std::size_t>(i % 7), 'y');
        stream.Append(entry);
        writer.Append(entry);
    }
    // Finish comes before the log is read, so that bytes the stream still holds are included.
    EXPECT_TRUE(stream.Finish());
    ASSERT_GE(log.writes.size(), 3u);
    std::string written;
    for (const std::string& write : log.writes)
        written += write;
    EXPECT_EQ(written, writer.Bytes());
    // An entry takes at most 116 bytes here (4 + 2 + 100 + 2 + 6 + 2), so 200 leaves room for the
    // one that fills the block.
    EXPECT_LT(log.writes[0].size(), BufferedOutput::kBlockBytes + 200);
}

} // namespace
} // namespace orlith
