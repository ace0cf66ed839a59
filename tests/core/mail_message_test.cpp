// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/output/mail_message.h"

#include "core/outline/visible_list.h"
#include "support/outline_notation.h"

#include <gtest/gtest.h>

namespace orlith {
namespace {

// Follows selected outline rows on their way into a mail: titles give the subject, entries are
// joined into the body, and both are percent-encoded into one mailto URL. Text that has no valid
// UTF-8 form, and NUL, is expected to come out as U+FFFD. The size limit covers subject and body
// together, with each line break counted as the two bytes of CR LF and not as its longer encoded
// form.
TEST(MailMessageTest, SubjectIsTheFirstNonEmptySelectedTitle)
{
    struct Case {
        const char* outline;
        std::vector<int> selected;
        std::string subject;
    };
    // The "etc." depends on how many rows are selected, not on how many the list holds.
    const Case cases[] = {
        {"Plans0l Other0l", {0}, "Plans"},
        {"Plans0l Other0l", {0, 1}, "Plans, etc."},
        {"Plans0l Other0l", {1}, "Other"},
        {"A0l B0l", {}, ""},
    };
    for (const Case& c : cases) {
        VisibleList list;
        FillList(list, c.outline);
        for (const int row : c.selected)
            list.SetSelected(row, true);
        EXPECT_EQ(MailSubject(list), c.subject) << c.outline;
    }
    VisibleList list;
    FillList(list, "A0l B0l");
    // The empty title is passed over for the subject but still counts as a selected row, hence the
    // "etc." after the only title with text. The lone low surrogate, three bytes long, becomes a
    // single U+FFFD.
    list.ItemAt(0)->SetTitle("");
    list.ItemAt(1)->SetTitle("x\xED\xB0\x80");
    list.SetSelected(0, true);
    list.SetSelected(1, true);
    EXPECT_EQ(MailSubject(list), "x\xEF\xBF\xBD, etc.");
}

TEST(MailMessageTest, BodyJoinsTheEntriesWithoutAFinalLineEnd)
{
    // CR LF goes between entries and not after the last. The final line end here comes from the
    // empty last entry, which still has a separator before it.
    EXPECT_EQ(MailBody({"Plans", "", "call Ann\r\nbuy paint", ""}), "Plans\r\n\r\ncall Ann\r\nbuy paint\r\n");
    EXPECT_EQ(MailBody({"Title"}), "Title");
    EXPECT_EQ(MailBody({"A", "", "sel", ""}), "A\r\n\r\nsel\r\n");
    EXPECT_EQ(MailBody({"a\xED\xA0\x80"}), "a\xEF\xBF\xBD");
    // The length is passed because a string built from the bare literal would stop at the first
    // NUL.
    EXPECT_EQ(MailBody({std::string("a\0b\0", 4)}), "a\xEF\xBF\xBD"
                                                    "b\xEF\xBF\xBD");
    // Having no entries is told apart from having an empty body.
    EXPECT_EQ(MailBody({}), std::nullopt);
}

TEST(MailMessageTest, HandOffFormsAndTheirLimit)
{
    EXPECT_EQ(XdgEmailArguments("S", "B\r\n"), (std::vector<std::string>{"mailto:?subject=S&body=B%0D%0A"}));
    EXPECT_EQ(MailtoUrl("Plans, etc.", "a b\r\n&=?\xC3\xA9"),
              "mailto:?subject=Plans%2C%20etc.&body=a%20b%0D%0A%26%3D%3F%C3%A9");
    // Each line break is one CR LF, whichever form the text holds it in.
    EXPECT_EQ(MailtoUrl("a\r\nb\nc\rd", "1\r\n\r\n2\n\n3\r\r4\n\r5\\c"),
              "mailto:?subject=a%0D%0Ab%0D%0Ac%0D%0Ad&body=1%0D%0A%0D%0A2%0D%0A%0D%0A3%0D%0A%0D%0A4%0D%0A%0D%0A5%5Cc");
    // One subject byte and kMaxMailBytes - 1 body bytes meet the limit exactly, which still fits;
    // one byte more does not.
    EXPECT_TRUE(MailFitsHandOff("s", std::string(kMaxMailBytes - 1, 'x')));
    EXPECT_FALSE(MailFitsHandOff("s", std::string(kMaxMailBytes, 'x')));
    EXPECT_FALSE(MailFitsHandOff(std::string(kMaxMailBytes + 1, 's'), ""));
    // A lone line break goes as CR LF: two bytes, six in the URL, which must still fit into one
    // command-line argument.
    std::string lines;
    for (std::size_t n = 0; n < kMaxMailBytes / 2; ++n)
        lines += "\r\n";
    EXPECT_TRUE(MailFitsHandOff("", lines));
    EXPECT_TRUE(MailFitsHandOff("", std::string(kMaxMailBytes / 2, '\n')));
    // One more lone LF adds two bytes, which takes the body past the limit.
    EXPECT_FALSE(MailFitsHandOff("", std::string(kMaxMailBytes / 2 + 1, '\n')));
    // The CRs count double in the subject too and fill the limit by themselves, so a single body
    // byte is too much. This relies on kMaxMailBytes being even.
    EXPECT_FALSE(MailFitsHandOff(std::string(kMaxMailBytes / 2, '\r'), "s"));
}

} // namespace
} // namespace orlith
