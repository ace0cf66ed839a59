// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/help/help_topics.h"

#include "core/commands/command_ids.h"
#include "core/commands/command_table.h"
#include "core/program_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace orlith {
namespace {

// Every help context a message box of the program passes, and the F1 contexts of the title dialog.
constexpr int kMessageContexts[] = {130, 131, 132, 133, 134, 135, 136, 137, 138,
                                    139, 140, 141, 142, 143, 152, 200, 201, 10044};

// Every dialog and settings page of the program.
constexpr int kProgramDialogs[] = {100, 104, 138, 140, 143, 145, 146, 147, 159, 160, 162, 163, 164, 165, 166, 167, 180};

// The list is kept in a local so that begin and end belong to the same object.
bool IsUsed(int nContext)
{
    const auto used = HelpTopics::UsedContexts();
    return std::find(used.begin(), used.end(), nContext) != used.end();
}

TEST(HelpTopicsTest, EveryMessageContextHasATopicAndIsListedAsUsed)
{
    for (int nContext : kMessageContexts) {
        SCOPED_TRACE(nContext);
        const auto topic = HelpTopics::ForContext(nContext);
        // An assertion, not an expectation, because the next line dereferences the topic. It ends
        // the whole test at the first context without one.
        ASSERT_TRUE(topic.has_value());
        EXPECT_FALSE(topic->strPage.empty());
        EXPECT_TRUE(IsUsed(nContext));
    }
}

TEST(HelpTopicsTest, EveryDialogHasATopicThroughItsDialogContext)
{
    for (int nDialog : kProgramDialogs) {
        SCOPED_TRACE(nDialog);
        const auto topic = HelpTopics::ForDialog(nDialog);
        ASSERT_TRUE(topic.has_value());
        // A dialog can be looked up by its number or by the help context derived from it, and both
        // ways must lead to the same topic.
        EXPECT_EQ(HelpTopics::ForContext(DialogHelpContext(nDialog)), topic);
        EXPECT_TRUE(IsUsed(DialogHelpContext(nDialog)));
    }
    // The loop finds program dialogs without a topic; the equal count also catches a dialog listed
    // in HelpTopics but absent from the table above. A new dialog has to be added to both.
    EXPECT_EQ(HelpTopics::Dialogs().size(), std::size(kProgramDialogs));
}

// The reverse of the message and dialog checks: it starts from the list of used contexts, so an
// entry there without a topic fails even if the tables above do not name it.
TEST(HelpTopicsTest, EveryUsedContextResolves)
{
    for (int nContext : HelpTopics::UsedContexts()) {
        SCOPED_TRACE(nContext);
        EXPECT_TRUE(HelpTopics::ForContext(nContext).has_value());
    }
}

TEST(HelpTopicsTest, DialogContextsNeverCollideWithMessageContexts)
{
    // Dialog 140 (Confirm Delete) and message context 140 (Cannot insert text file) are different topics.
    EXPECT_NE(HelpTopics::ForContext(140), HelpTopics::ForContext(DialogHelpContext(kConfirmDeleteDialog)));
    EXPECT_EQ(HelpTopics::ForContext(140)->Url(), "messages.html#cannot-insert-file");
    EXPECT_EQ(HelpTopics::ForContext(DialogHelpContext(kConfirmDeleteDialog))->Url(), "confirm_delete.html");
}

TEST(HelpTopicsTest, TheDocumentUsesTheBackupContextOfTheBook)
{
    // The texts and the help topics each have their own constants for these numbers. If one side
    // is changed alone, a message box would ask for a different topic than the one meant for it.
    EXPECT_EQ(texts::kCannotSaveBackupHelp, kHelpCannotSaveBackup);
    EXPECT_EQ(texts::kFileMessageHelp, kHelpFileMessages);
    EXPECT_EQ(texts::kSaveChangesHelp, kHelpSaveChanges);
    EXPECT_EQ(texts::kRecoveryHelp, kHelpRecovery);
    EXPECT_EQ(texts::kFileIsFolderHelp, kHelpFileIsFolder);
    EXPECT_EQ(texts::kFileNotRegularHelp, kHelpFileNotRegular);
    EXPECT_EQ(texts::kFileRenameRefusedHelp, kHelpFileRenameRefused);
    EXPECT_EQ(HelpTopics::ForContext(kHelpFileIsFolder)->Url(), "messages.html#is-a-folder");
    EXPECT_EQ(HelpTopics::ForContext(kHelpFileNotRegular)->Url(), "messages.html#not-a-regular-file");
    EXPECT_EQ(HelpTopics::ForContext(kHelpFileRenameRefused)->Url(), "messages.html#rename-refused");
}

TEST(HelpTopicsTest, UnknownNumbersHaveNoTopic)
{
    // Several of these lie right beside contexts in use: 129 is just below 130, 144 just above
    // 143, 199 just below 200 and 10043 just below 10044. Dialog 101 is not among the program's
    // dialogs.
    for (int nNumber : {0, -1, 129, 144, 199, 204, 10043, kDialogHelpBase, DialogHelpContext(101)}) {
        SCOPED_TRACE(nNumber);
        EXPECT_FALSE(HelpTopics::ForContext(nNumber).has_value());
    }
    EXPECT_FALSE(HelpTopics::ForCommand(ID_ESCAPE_KEY).has_value());
    EXPECT_FALSE(HelpTopics::ForDialog(0).has_value());
}

TEST(HelpTopicsTest, EveryMenuEntryAndToolbarButtonHasATopic)
{
    // A set, since a command may appear in a menu and on a toolbar and needs checking just once.
    // Separators are left out because they are no commands.
    std::set<int> commands;
    for (const MenuPopup& popup : CommandTable::MainMenu())
        for (int nId : popup.entries)
            if (nId != kSeparator)
                commands.insert(nId);
    for (int nToolbar : {CommandTable::kNarrowToolbar, CommandTable::kWideToolbar})
        for (int nId : CommandTable::Toolbar(nToolbar))
            if (nId != kSeparator)
                commands.insert(nId);
    // Keeps the loop below from passing on an empty or nearly empty set.
    ASSERT_GT(commands.size(), 50u);
    for (int nId : commands) {
        SCOPED_TRACE(nId);
        EXPECT_TRUE(HelpTopics::ForCommand(nId).has_value());
    }
}

TEST(HelpTopicsTest, TheHelpCommandsOpenThePagesTheirMenuNames)
{
    EXPECT_EQ(HelpTopics::ForCommand(ID_HELP_INDEX), HelpTopics::ForCommand(ID_DEFAULT_HELP));
    EXPECT_EQ(HelpTopics::ForCommand(ID_HELP_USING)->Url(), "help_menu.html#using-help");
    EXPECT_EQ(HelpTopics::ForCommand(ID_OUTLINE_ADD_ABOVE)->Url(), "outline_menu.html#add-above");
}

TEST(HelpTopicsTest, TheWholeRecentFileRangeSharesOneTopic)
{
    // Checked for a value first, because two empty results would also compare equal in the loop.
    const auto first = HelpTopics::ForCommand(ID_FILE_MRU_FIRST);
    ASSERT_TRUE(first.has_value());
    for (int nId = ID_FILE_MRU_FIRST; nId <= ID_FILE_MRU_LAST; ++nId)
        EXPECT_EQ(HelpTopics::ForCommand(nId), first);
    // The command after the range may have another topic or none at all; either differs from the
    // shared one.
    EXPECT_NE(HelpTopics::ForCommand(ID_FILE_MRU_LAST + 1), first);
}

TEST(HelpTopicsTest, AllTopicsAreListedOnceAndIncludeEveryLookup)
{
    const std::vector<HelpTopic> all = HelpTopics::AllTopics();
    std::set<std::string> urls;
    for (const HelpTopic& topic : all)
        EXPECT_TRUE(urls.insert(topic.Url()).second) << topic.Url();
    // The dereference relies on each used context having a topic, which EveryUsedContextResolves
    // checks.
    for (int nContext : HelpTopics::UsedContexts())
        EXPECT_TRUE(urls.count(HelpTopics::ForContext(nContext)->Url())) << nContext;
    // Commands may lack a topic, as the escape key does, so those without one are passed over
    // here. Menu and toolbar commands are held to more in their own test.
    for (const Command& command : CommandTable::Commands())
        if (const auto topic = HelpTopics::ForCommand(command.nId)) {
            EXPECT_TRUE(urls.count(topic->Url())) << command.nId;
        }
    // These two pages are asked for by name, whether or not a context or command leads to them.
    EXPECT_TRUE(urls.count("index.html"));
    EXPECT_TRUE(urls.count("using_help.html"));
}

TEST(HelpTopicTest, UrlJoinsPageAndAnchor)
{
    // An empty anchor must not leave a trailing "#". The parentheses around the braces are needed
    // because the macro would otherwise split its arguments at the comma inside them.
    EXPECT_EQ((HelpTopic{"a.html", ""}).Url(), "a.html");
    EXPECT_EQ((HelpTopic{"a.html", "b"}).Url(), "a.html#b");
}

} // namespace
} // namespace orlith
