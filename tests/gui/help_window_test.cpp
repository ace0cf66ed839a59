// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/help_window.h"

#include "gui/outline/confirm_delete_dlg.h"
#include "gui/outline/drop_dlg.h"
#include "gui/outline/paste_dlg.h"

#include "core/app/screen_fit.h"
#include "core/commands/command_ids.h"
#include "core/commands/command_table.h"
#include "core/help/help_topics.h"
#include "core/settings/memory_settings_store.h"
#include "core/util/colour_contrast.h"
#include "gui/app/about_dlg.h"
#include "gui/app/main_frame.h"
#include "gui/common/command_actions.h"
#include "gui/common/dialog_help.h"
#include "gui/common/message_box.h"
#include "gui/common/screen_placement.h"
#include "gui/text/find_replace_dlg.h"
#include "gui/text/text_view.h"
#include "main_frame_fixture.h"
#include "shown_window.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace orlith {
namespace {

// Drives the help window of a real main window and holds the built-in help book against the topic
// map and the command table. One group of tests opens topics by F1, Help buttons, commands and
// context help mode, and reads the resulting URL. Another parses the raw HTML of the pages into
// units, works out which commands a unit is about, and compares keys and "not yet" notes with the
// commands that have handlers. The rest measure colour contrast on a grabbed image and check where
// the window opens. Modal windows are handled by queuing a check before the call that blocks.
QString Page(std::string_view page)
{
    return QString::fromUtf8(page.data(), qsizetype(page.size()));
}

// The anchors a page really offers once the browser has parsed it.
QSet<QString> AnchorsOf(const QTextDocument& document)
{
    // Anchor names are stored in the character format of text fragments, so the walk goes through
    // the fragments of the blocks. The set drops repeats, as one name can cover several fragments.
    QSet<QString> anchors;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QString& name : it.fragment().charFormat().anchorNames())
                anchors.insert(name);
    return anchors;
}

QStringList AllPages()
{
    // Several topics can share a page and differ only in their anchor, so a page is added the
    // first time it is met and the order of the topic table is kept.
    QStringList pages;
    for (const HelpTopic& topic : HelpTopics::AllTopics())
        if (!pages.contains(Page(topic.strPage)))
            pages << Page(topic.strPage);
    return pages;
}

// Runs `check` on the modal window once it is up, then closes it, so exec() returns.
void WhileModal(const std::function<void(QWidget*)>& check)
{
    // The zero timer fires only when an event loop runs, which is the one inside exec().
    // WhileModal must therefore come before the blocking call. The function is captured by copy
    // because this call has returned by then; the locals that the callers' checks refer to are
    // still alive, since their test is waiting in the modal call.
    QTimer::singleShot(0, [check] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failed ASSERT in a lambda leaves only the lambda, so the test goes on and its later
        // expectations still run.
        ASSERT_NE(modal, nullptr);
        check(modal);
        // reject() ends a dialog as Escape or Cancel would, so the blocked call gets the negative
        // answer; a modal window that is no QDialog is just closed.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
}

class HelpWindowTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        // A fatal failure inside a called function returns from that function only. The wrapper
        // stops SetUp as well, before the frame pointer is used.
        ASSERT_NO_FATAL_FAILURE(ShowFrame());
        // The window is found among the frame's children and belongs to it, so this pointer is
        // borrowed and is dead once the frame is reset.
        m_pHelp = m_pFrame->findChild<HelpWindow*>();
        ASSERT_NE(m_pHelp, nullptr);
    }

    QString Shown() const { return m_pHelp->CurrentUrl().toString(); }

    HelpWindow* m_pHelp = nullptr;
};

TEST_F(HelpWindowTest, EveryMappedTopicLoadsAndHasItsAnchor)
{
    for (const HelpTopic& topic : HelpTopics::AllTopics()) {
        SCOPED_TRACE(topic.Url());
        m_pHelp->ShowHelpTopic(topic);
        EXPECT_EQ(m_pHelp->CurrentUrl(), HelpWindow::TopicUrl(topic));
        const QTextDocument& document = *m_pHelp->Browser()->document();
        EXPECT_FALSE(document.metaInformation(QTextDocument::DocumentTitle).isEmpty());
        // The lower bound on the text rules out a page that loads but is blank or nearly so.
        EXPECT_GT(document.toPlainText().size(), 80);
        if (!topic.strAnchor.empty()) {
            EXPECT_TRUE(AnchorsOf(document).contains(Page(topic.strAnchor)));
        }
    }
}

TEST_F(HelpWindowTest, EveryLinkBetweenPagesLeadsToAPageAndAnchorThatExist)
{
    // Only href values in double quotes are seen, so a link written in another way would escape
    // this test.
    const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    int nLinks = 0;
    for (const QString& page : AllPages()) {
        QFile file(QStringLiteral(":/help/") + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            if (target == QStringLiteral("style.css"))
                continue;
            SCOPED_TRACE((page + QStringLiteral(" -> ") + target).toStdString());
            // Resolving against the page makes links within a page work too: "#find" on
            // edit_menu.html becomes qrc:/help/edit_menu.html#find, whose path is then looked up
            // as the resource :/help/edit_menu.html.
            const QUrl url = QUrl(QStringLiteral("qrc:/help/") + page).resolved(QUrl(target));
            ASSERT_TRUE(QFile::exists(QLatin1Char(':') + url.path()));
            ++nLinks;
            if (url.hasFragment()) {
                // The browser has to load the target before its anchors can be read; a link
                // without a fragment needs no more than the existing file.
                m_pHelp->Browser()->setSource(url);
                EXPECT_TRUE(AnchorsOf(*m_pHelp->Browser()->document()).contains(url.fragment()));
            }
        }
    }
    // The floor keeps the test from passing on nothing, should the pattern stop matching the
    // pages.
    EXPECT_GT(nLinks, 100);
}

TEST_F(HelpWindowTest, TheContentsLinksEveryPageOfTheBook)
{
    QFile file(QStringLiteral(":/help/index.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(file.readAll());
    for (const QString& page : AllPages()) {
        if (page != QStringLiteral("index.html")) {
            // The closing quote is left out of the search on purpose: a link to an anchor within
            // the page counts as a link to the page.
            EXPECT_TRUE(contents.contains(QStringLiteral("href=\"") + page)) << page.toStdString();
        }
    }
}

TEST_F(HelpWindowTest, TheHelpButtonOfAMessageBoxOpensItsTopicAndTheTopicStaysUsable)
{
    QString shownWhileOpen;
    bool bHelpUsableWhileOpen = false;
    WhileModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        QAbstractButton* help = box->button(QMessageBox::Help);
        ASSERT_NE(help, nullptr);
        help->click();
        // The URL is recorded while the box is still open, which shows that the topic came from
        // the click and not from something that happens after closing.
        shownWhileOpen = Shown();
        // A modal box blocks every window but its own children.
        bHelpUsableWhileOpen = m_pHelp->isVisible() && m_pHelp->parentWidget() == box;
        EXPECT_TRUE(box->isVisible()) << "the Help button must not close the box";
    });
    MessageBox::Show(m_pFrame.get(), QStringLiteral("Cannot insert text file"), MessageIcon::Warning,
                     kHelpCannotInsertTextFile);
    EXPECT_EQ(shownWhileOpen, QStringLiteral("qrc:/help/messages.html#cannot-insert-file"));
    EXPECT_TRUE(bHelpUsableWhileOpen);
    // Once the box is gone the help window belongs to the main window again and stays open.
    EXPECT_EQ(m_pHelp->parentWidget(), m_pFrame.get());
    EXPECT_TRUE(m_pHelp->isVisible());
}

TEST_F(HelpWindowTest, F1InAMessageBoxOpensTheTopicOfItsContext)
{
    const struct {
        int nContext;
        const char* pszUrl;
    } kCases[] = {
        {kHelpNoSearchWords, "qrc:/help/messages.html#no-search-words"},
        {kHelpInvalidStartupFile, "qrc:/help/messages.html#invalid-startup-file"},
        {kHelpNoWebAddresses, "qrc:/help/messages.html#no-web-addresses"},
        {kHelpOrientationNextRun, "qrc:/help/messages.html#orientation-next-run"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nContext);
        QString shown;
        WhileModal([&](QWidget* modal) {
            // The key goes to the box itself, so the test passes only if the box turns F1 into the
            // topic of the context number given to Show.
            QTest::keyClick(modal, Qt::Key_F1);
            shown = Shown();
        });
        MessageBox::Show(m_pFrame.get(), QStringLiteral("message"), MessageIcon::Information, c.nContext);
        EXPECT_EQ(shown, QString::fromLatin1(c.pszUrl));
    }
}

TEST_F(HelpWindowTest, F1OpensATopicInEveryMessageTheProgramShows)
{
    for (int nContext : HelpTopics::UsedContexts()) {
        // Context numbers above the base belong to dialogs, not to message boxes, so they are left
        // out here.
        if (nContext > kDialogHelpBase)
            continue;
        SCOPED_TRACE(nContext);
        QString shown;
        WhileModal([&](QWidget* modal) {
            QTest::keyClick(modal, Qt::Key_F1);
            shown = Shown();
        });
        MessageBox::Show(m_pFrame.get(), QStringLiteral("message"), MessageIcon::Warning, nContext);
        // The topic is dereferenced without a check, so any number that UsedContexts() returns
        // below the dialogs must have a topic in the map.
        EXPECT_EQ(shown, HelpWindow::TopicUrl(*HelpTopics::ForContext(nContext)).toString());
    }
}

TEST_F(HelpWindowTest, F1InTheDocumentsFileMessagesAndItsQuestionOpensTheirTopics)
{
    QString shown;
    WhileModal([&](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_F1);
        shown = Shown();
    });
    QTemporaryDir dir;
    // Opening a file that is not there raises a message box and blocks; the check queued above
    // presses F1 in it and dismisses it, and only then does the call return false.
    EXPECT_FALSE(m_pFrame->OpenDocumentFile(dir.filePath(QStringLiteral("missing.orl"))));
    EXPECT_EQ(shown, QStringLiteral("qrc:/help/messages.html#file-messages"));

    // The modified flag is what makes the New command ask about saving. The helper then rejects
    // the question, so OnFileNew() reports false.
    m_pFrame->Document().SetModifiedFlag(true);
    shown.clear();
    // F1, then Cancel: the document stays as it is.
    WhileModal([&](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_F1);
        shown = Shown();
    });
    EXPECT_FALSE(m_pFrame->Document().OnFileNew());
    EXPECT_EQ(shown, QStringLiteral("qrc:/help/messages.html#save-changes"));
    // Takes back the flag set above, so the frame is torn down with an unmodified document.
    m_pFrame->Document().SetModifiedFlag(false);
}

TEST_F(HelpWindowTest, F1InADialogOpensTheDialogsTopic)
{
    QDialog dialog(m_pFrame.get());
    // A plain QDialog is used to show that the help key comes from InstallDialogHelp and its
    // context number alone, with no help code in the dialog's class.
    InstallDialogHelp(&dialog, DialogHelpContext(kConfirmDeleteDialog));
    QString shown;
    WhileModal([&](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_F1);
        shown = Shown();
    });
    dialog.exec();
    EXPECT_EQ(shown, QStringLiteral("qrc:/help/confirm_delete.html"));
}

TEST_F(HelpWindowTest, F1InTheOutlineDialogsOpensTheirTopics)
{
    const struct {
        std::function<std::unique_ptr<QDialog>(QWidget*)> make;
        const char* page;
    } cases[] = {
        {[](QWidget* parent) { return std::make_unique<CPasteDlg>(parent); }, "qrc:/help/paste_dialog.html"},
        {[](QWidget* parent) { return std::make_unique<CDropDlg>(parent); }, "qrc:/help/drop_dialog.html"},
        {[](QWidget* parent) { return std::make_unique<CConfirmDeleteDlg>(QStringLiteral("Delete \"A\"?"), parent); },
         "qrc:/help/confirm_delete.html"},
    };
    for (const auto& c : cases) {
        // Going back to the contents first means that a page left from the case before cannot
        // satisfy the check.
        m_pHelp->ShowContents();
        std::unique_ptr<QDialog> dialog = c.make(m_pFrame.get());
        QString shown;
        // WhileModal would end the dialog with reject(), so this test queues its own check and
        // ends it with done(). Capturing the dialog by reference works because exec() below blocks
        // while it is alive.
        QTimer::singleShot(0, [&] {
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_F1);
            shown = Shown();
            dialog->done(QDialog::Accepted); // the Drop dialog ignores Escape and closing
        });
        dialog->exec();
        EXPECT_EQ(shown, QString::fromUtf8(c.page));
    }
}

TEST_F(HelpWindowTest, F1InTheFindDialogOpensFindOrReplaceAsTheDialogShows)
{
    const struct {
        CFindReplaceDlg::Mode mode;
        const char* page;
    } cases[] = {
        {CFindReplaceDlg::Mode::Find, "qrc:/help/edit_menu.html#find"},
        {CFindReplaceDlg::Mode::Replace, "qrc:/help/edit_menu.html#replace"},
        {CFindReplaceDlg::Mode::Find, "qrc:/help/edit_menu.html#find"},
    };
    // One dialog object goes through the three cases, so the test also covers switching the mode
    // of an existing dialog, from Find to Replace and back.
    CFindReplaceDlg dialog(m_pFrame->TextView(), m_pFrame.get());
    // Each case shows another page than the one before, so a topic left over cannot pass.
    for (const auto& c : cases) {
        dialog.Open(c.mode);
        // The key is sent to the search field, not to the dialog, as a user would press it while
        // typing; it has to reach the dialog's help from there.
        QTest::keyClick(dialog.FindBox(), Qt::Key_F1);
        EXPECT_EQ(Shown(), QString::fromUtf8(c.page));
        dialog.close();
    }
}

TEST_F(HelpWindowTest, TheHelpCommandsOpenContentsAndUsingHelp)
{
    CommandActions& commands = m_pFrame->Commands();
    ASSERT_TRUE(commands.Run(ID_HELP_USING));
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/using_help.html"));
    EXPECT_TRUE(m_pHelp->isVisible());
    ASSERT_TRUE(commands.Run(ID_HELP_INDEX));
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/index.html"));
    // Puts a known page into the browser's history just before the next command: Using Help, then
    // Contents, so that one step backward must land on Using Help again.
    m_pHelp->ShowUsingHelp();
    ASSERT_TRUE(commands.Run(ID_DEFAULT_HELP));
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/index.html"));
    m_pHelp->Browser()->backward();
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/using_help.html"));
}

TEST_F(HelpWindowTest, F1InTheTextPaneOpensTheContents)
{
    m_pHelp->ShowUsingHelp();
    // Emitting the signal directly tests the connection from the text pane to the help window, not
    // the key handling in the pane.
    emit m_pFrame->TextView().HelpRequested();
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/index.html"));
}

TEST_F(HelpWindowTest, ContextHelpModeShowsTheClickedButtonsTopicInsteadOfRunningIt)
{
    auto* toolbar = m_pFrame->findChild<QToolBar*>(QStringLiteral("toolBar59392"));
    ASSERT_NE(toolbar, nullptr);
    // widgetForAction() returns null when the action has no button on this toolbar, hence the
    // check before clicking.
    QWidget* button = toolbar->widgetForAction(m_pFrame->Commands().Action(ID_APP_ABOUT));
    ASSERT_NE(button, nullptr);

    // Run only switches the mode on and returns at once; the override cursor is the visible sign
    // that the next click will be caught.
    ASSERT_TRUE(m_pFrame->Commands().Run(ID_CONTEXT_HELP));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
    // Were About to run, its modal box would be left open here.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/help_menu.html#about"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The mode ends after one click: the next click is an ordinary one again.
    m_pHelp->ShowContents();
    // The contents page was set just above, so an unchanged URL shows that this click was not
    // taken for context help.
    QTest::mouseClick(&m_pFrame->TextView(), Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/index.html"));
}

TEST_F(HelpWindowTest, ContextHelpModeShowsTheTopicOfAClickedMenuEntry)
{
    CommandActions& commands = m_pFrame->Commands();
    QMenu* outline = commands.Popup(CommandTable::kOutlineMenuPosition);
    ASSERT_NE(outline, nullptr);
    ASSERT_TRUE(commands.Run(ID_CONTEXT_HELP));
    // popup() returns at once, unlike exec(), so the test can go on and click in the open menu.
    outline->popup(m_pFrame->mapToGlobal(QPoint(20, 40)));
    // The entry's rectangle is asked for only after the menu is on screen, so that the click lands
    // on the laid-out entry.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(outline));
    const QRect entry = outline->actionGeometry(commands.Action(ID_OUTLINE_SORT_ALL));
    ASSERT_TRUE(entry.isValid());
    QTest::mouseClick(outline, Qt::LeftButton, Qt::NoModifier, entry.center());
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/outline_menu.html#sort-all"));
    EXPECT_FALSE(outline->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(HelpWindowTest, ContextHelpModeOnAPaneShowsThePanesTopicAndEscapeLeavesIt)
{
    ASSERT_TRUE(m_pFrame->Commands().Run(ID_CONTEXT_HELP));
    // In a scroll area mouse events arrive at the viewport, so that is where a click in the pane
    // is sent.
    QTest::mouseClick(m_pFrame->TextView().viewport(), Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/text_pane.html"));

    m_pHelp->ShowContents();
    ASSERT_TRUE(m_pFrame->Commands().Run(ID_CONTEXT_HELP));
    // Escape has to undo both halves of the mode: the cursor is restored, and the click that
    // follows leaves the help on the contents page.
    QTest::keyClick(&m_pFrame->TextView(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::mouseClick(m_pFrame->TextView().viewport(), Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/index.html"));
}

TEST_F(HelpWindowTest, ATopicForAnUnknownContextFallsBackToTheContents)
{
    // Starting from another page makes the fallback visible; had the contents been showing
    // already, doing nothing would pass too.
    m_pHelp->ShowUsingHelp();
    m_pHelp->ShowTopic(12345);
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/index.html"));
    m_pHelp->ShowCommandHelp(ID_OUTLINE_SORT_ALL);
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/outline_menu.html#sort-all"));
}

TEST_F(HelpWindowTest, DestroyingTheHelpWindowTakesTheHelpButtonAway)
{
    EXPECT_TRUE(MessageBox::HasHelp());
    // Destroying the frame destroys its child, the help window, and with it the help of message
    // boxes. m_pHelp dangles from here on and must not be used.
    m_pFrame.reset();
    EXPECT_FALSE(MessageBox::HasHelp());
}

TEST(AboutDlgTest, ShowsTheIconTheVersionLineForThisPlatformAndOk)
{
    CAboutDlg about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Orlith"));
    const auto* version = about.findChild<QLabel*>(QStringLiteral("versionLine"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), CAboutDlg::VersionLine());
    EXPECT_TRUE(version->text().startsWith(QStringLiteral("Orlith v. 1.36 for Linux")));
    EXPECT_TRUE(version->text().contains(QSysInfo::kernelVersion()));
    const auto* icon = about.findChild<QLabel*>(QStringLiteral("programIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());

    const QList<QPushButton*> buttons = about.findChildren<QPushButton*>();
    // Fatal on purpose, since the lines below index the first button.
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("&OK"));
    // The click is queued before exec() blocks and runs inside its loop. If the button did not
    // accept the dialog, the test would hang here.
    QTimer::singleShot(0, buttons[0], &QPushButton::click);
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

QString PageSource(const QString& page)
{
    QFile file(QStringLiteral(":/help/") + page);
    // A page that cannot be opened gives an empty string, which the callers catch by asserting
    // that the section they cut from it is not empty.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The part of a page's source that belongs to an anchor: from the anchor to the next heading of
// its level or above; for no anchor, the page's top, up to its first section.
QString SectionSource(const QString& html, const QString& anchor)
{
    if (anchor.isEmpty()) {
        // The top of a page runs from its h1 to the first h2 after it, so a note in a later
        // section does not count as one about the whole page.
        const qsizetype start = html.indexOf(QStringLiteral("<h1"));
        return html.mid(start, html.indexOf(QStringLiteral("<h2"), start) - start);
    }
    const qsizetype start = html.indexOf(QStringLiteral("name=\"%1\"").arg(anchor));
    if (start < 0)
        return {};
    // The search starts at the name attribute, inside the section's own heading tag or after it,
    // so that heading does not end the section at once. An h3 does not end it either: its text
    // counts as part of the section. With no further h1 or h2 the section reaches to the end of
    // the page.
    const qsizetype end = html.indexOf(QRegularExpression(QStringLiteral("<h[12][ >]")), start);
    return html.mid(start, end < 0 ? -1 : end - start);
}

const QString kNotYet = QStringLiteral("class=\"not-yet\"");

// The book describes the program as built: the topic of a command that no part of the program
// handles yet says so, and the topic of a command that works does not.
TEST_F(HelpWindowTest, EveryCommandWithoutCodeSaysSoInItsTopicAndNoOtherDoes)
{
    // A topic may serve several commands; it is of a built command if any of them is built.
    QMap<QString, bool> builtByTopic;
    // Commands without a topic or without a menu text are skipped; the others are merged by topic
    // URL.
    for (const Command& command : CommandTable::Commands()) {
        const auto topic = HelpTopics::ForCommand(command.nId);
        if (!topic || command.strMenuText.empty())
            continue;
        // operator[] creates a missing entry as false, and the OR keeps a true once found. Two
        // commands with one topic, the first without a handler and the second with one, leave the
        // topic as built.
        bool& built = builtByTopic[QString::fromStdString(topic->Url())];
        built = built || m_pFrame->Commands().HasHandler(command.nId);
    }
    for (auto it = builtByTopic.cbegin(); it != builtByTopic.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // "edit_menu.html#find" splits into page and anchor. A URL without "#" has no second part;
        // value(1) then gives an empty string, which selects the page's top.
        const QStringList parts = it.key().split(QLatin1Char('#'));
        const QString section = SectionSource(PageSource(parts[0]), parts.value(1));
        ASSERT_FALSE(section.isEmpty());
        // Compares both ways: a built topic that still carries the note fails just as an unbuilt
        // one without it does.
        EXPECT_EQ(section.contains(kNotYet), !it.value());
    }
}

// The pages of dialogs that only a command opens, with that command.
const struct {
    // File names relative to :/help/. ReadBook() uses the same table to give the text of these
    // pages to their command, so an entry here also widens what the key and availability tests
    // check.
    const char* pszPage;
    int nCommand;
} kDialogPages[] = {
    {"print_options.html", ID_FILE_PRINT},
    {"margins.html", ID_FILE_PRINT},
    {"send.html", ID_FILE_SEND},
    {"export.html", ID_FILE_EXPORT},
    {"search_dialog.html", ID_SEARCH_SEARCH},
    {"search_results.html", ID_SEARCH_PREVIOUS_RESULTS},
    {"web_sites.html", ID_WEB_VISIT_SITES},
    {"settings.html", ID_OPTIONS_SETTINGS},
};

// The pages of the dialogs that only commands not built yet open say so at their top.
TEST_F(HelpWindowTest, ThePagesOfDialogsOfCommandsWithoutCodeSaySo)
{
    for (const auto& page : kDialogPages) {
        SCOPED_TRACE(page.pszPage);
        const QString top = SectionSource(PageSource(QString::fromLatin1(page.pszPage)), QString());
        ASSERT_FALSE(top.isEmpty());
        EXPECT_EQ(top.contains(kNotYet), !m_pFrame->Commands().HasHandler(page.nCommand));
    }
}

// A key as pages and the command table both spell it, reduced to one form: the arrows without
// "Arrow", the modifiers in one order, case left out ("Alt+Shift+Up Arrow" = "shift+alt+up").
QString KeyForm(const QString& key)
{
    // "Shift+Alt+Up Arrow" becomes shift, alt, up; the key itself is taken off the end, the
    // modifiers are sorted, and the key goes back last: "alt+shift+up". Both sides of a comparison
    // must go through this function.
    QStringList parts = key.toLower().remove(QStringLiteral(" arrow")).split(QLatin1Char('+'));
    const QString last = parts.takeLast();
    parts.sort();
    parts.append(last);
    return parts.join(QLatin1Char('+'));
}

// What the command table says about the commands that the book describes: the commands of each
// topic, and the keys of each command (its accelerators and the key its menu entry shows).
struct CommandBook {
    // Goes through the command table once and fills the three lookups. A command without a topic
    // is left out altogether, so its keys are missing from allKeys as well.
    CommandBook()
    {
        for (const Command& command : CommandTable::Commands()) {
            const auto topic = HelpTopics::ForCommand(command.nId);
            if (!topic)
                continue;
            commandsByTopic[QString::fromStdString(topic->Url())].append(command.nId);
            // The reference is to the map's own entry, so the inserts below fill it in place; the
            // entry exists even for a command without keys.
            QSet<QString>& keys = keysByCommand[command.nId];
            for (std::string_view key : command.keys)
                keys.insert(KeyForm(Page(key)));
            const QString menuKey = MenuKey(command.nId);
            if (!menuKey.isEmpty())
                keys.insert(KeyForm(menuKey));
            allKeys.unite(keys);
        }
    }

    static QString MenuKey(int nId)
    {
        // The key follows a tab in the menu text: "Sort\tF5" gives "F5", and a text without a tab
        // gives an empty string. The command must be in the table, because the result of Find is
        // used unchecked.
        const QString menuText = Page(CommandTable::Find(nId)->strMenuText);
        const qsizetype tab = menuText.indexOf(QLatin1Char('\t'));
        return tab < 0 ? QString() : menuText.mid(tab + 1);
    }

    QSet<QString> KeysOf(const QList<int>& commands) const
    {
        QSet<QString> keys;
        // value() gives an empty set for an unknown command and does not add an entry, which is
        // why this can be const.
        for (int nId : commands)
            keys.unite(keysByCommand.value(nId));
        return keys;
    }

    QMap<QString, QList<int>> commandsByTopic;
    QMap<int, QSet<QString>> keysByCommand;
    QSet<QString> allKeys;
};

// One heading, paragraph, list entry or table row of a page, with the commands it is about: those
// of the topics it links to and of the section it stands in.
struct BookUnit {
    QString strPage;
    // Names the unit in failure messages: the page and the first 100 characters of the match.
    QString strWhere;
    QString strTag;
    // The content between the tags, without the unit's own opening tag and its attributes.
    QString strHtml;
    QString strAnchor;       // a heading's own anchor
    QList<int> linked;       // the commands of the linked topics, in the order of the links
    QList<int> sectionOwned; // the commands whose topic is the section (or the dialog page)
    QList<int> Commands() const { return linked + sectionOwned; }
};

QStringList BookPages()
{
    // Taken from the resource folder and not from the topic map, so pages that no topic leads to
    // are read too, in order of name.
    return QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

QList<int> LinkedCommands(const CommandBook& book, const QString& page, const QString& html)
{
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    QList<int> commands;
    for (auto it = href.globalMatch(html); it.hasNext();) {
        // The page is the base, so a bare "#find" resolves to this page's own section, in the same
        // form as the topic URLs that key the map.
        const QUrl url = QUrl(page).resolved(QUrl(it.next().captured(1)));
        QString topic = url.path();
        if (url.hasFragment())
            topic += QLatin1Char('#') + url.fragment();
        // A link that leads to no command's topic adds nothing. The order of the links is kept,
        // because the table row check pairs commands with keys by position.
        commands += book.commandsByTopic.value(topic);
    }
    return commands;
}

std::vector<BookUnit> ReadBook(const CommandBook& book)
{
    // The back reference makes the closing tag match the opening one, and the option lets a unit
    // span lines. Matches do not overlap: a paragraph inside a list entry is part of that entry,
    // not a unit of its own.
    static const QRegularExpression unit(QStringLiteral("<(h[1-6]|p|li|tr)\\b[^>]*>(.*?)</\\1>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression name(QStringLiteral("<a name=\"([^\"]+)\""));
    std::vector<BookUnit> units;
    for (const QString& page : BookPages()) {
        QList<int> pageOwned;
        for (const auto& dialogPage : kDialogPages)
            if (page == QString::fromLatin1(dialogPage.pszPage))
                pageOwned.append(dialogPage.nCommand);
        // Ownership starts afresh on each page, with the commands of a dialog page and those whose
        // topic is the page without an anchor. It holds until the first h2.
        QList<int> sectionOwned = pageOwned + book.commandsByTopic.value(page);
        QList<int> chapterOwned = sectionOwned;
        const QString html = PageSource(page);
        for (auto it = unit.globalMatch(html); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            BookUnit found{page,
                           page + QStringLiteral(": ") + match.captured(0).left(100),
                           match.captured(1),
                           match.captured(2),
                           name.match(match.captured(2)).captured(1),
                           {},
                           {}};
            const QList<int> own = found.strAnchor.isEmpty()
                                       ? QList<int>()
                                       : book.commandsByTopic.value(page + QLatin1Char('#') + found.strAnchor);
            // An h2 starts a section of its own; an h3 or lower is a part of the h2's section.
            if (found.strTag == QStringLiteral("h2")) {
                // An h2 replaces both lists, so what belonged to the page's top or to the section
                // before does not leak into this one.
                chapterOwned = own;
                sectionOwned = own;
            } else if (found.strTag.startsWith(QLatin1Char('h')) && found.strTag != QStringLiteral("h1")) {
                // Built from the chapter and not from the previous subsection. With A owned by the
                // h2, an h3 for B gives A and B, and the next h3 for C gives A and C, without B.
                sectionOwned = chapterOwned + own;
            }
            // Stored after the heading rules above, so a heading is already counted in the section
            // that it opens.
            found.sectionOwned = sectionOwned;
            found.linked = LinkedCommands(book, page, found.strHtml);
            units.push_back(std::move(found));
        }
    }
    return units;
}

// The keys a piece of a page names (<kbd> and the key beside a heading), in their key form.
QStringList NamedKeys(const QString& html)
{
    static const QRegularExpression key(QStringLiteral("<(?:kbd|span class=\"key\")>([^<]+)</"));
    QStringList keys;
    for (auto it = key.globalMatch(html); it.hasNext();)
        keys.append(KeyForm(it.next().captured(1)));
    return keys;
}

// The keys of a table row's first cell in groups: "A / B" and "A, B" are two groups (for two
// commands), "A or B" one.
QList<QStringList> KeyGroups(const QString& cell)
{
    static const QRegularExpression kbd(QStringLiteral("<kbd>([^<]+)</kbd>"));
    QList<QStringList> groups;
    qsizetype nEnd = -1;
    for (auto it = kbd.globalMatch(cell); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The text between two neighbouring keys decides the grouping; before the first key nEnd
        // is -1 and there is none.
        const QString between = nEnd < 0 ? QString() : cell.mid(nEnd, match.capturedStart() - nEnd);
        // For keys written F3 / F4 or F5 the slash opens a second group and "or" does not, giving
        // f3 alone and then f4 with f5.
        if (groups.isEmpty() || between.contains(QLatin1Char('/')) || between.contains(QLatin1Char(',')))
            groups.append(QStringList());
        groups.last().append(KeyForm(match.captured(1)));
        nEnd = match.capturedEnd();
    }
    return groups;
}

QString Describe(const QList<int>& commands)
{
    QStringList names;
    for (int nId : commands)
        names << QString::fromStdString(CommandTable::StepName(nId));
    return names.join(QStringLiteral(", "));
}

// Every key a page names for a command is a key the command table gives that command.
TEST_F(HelpWindowTest, EveryKeyThatAPageNamesForACommandIsThatCommandsKey)
{
    const CommandBook book;
    int nChecked = 0;
    for (const BookUnit& unit : ReadBook(book)) {
        SCOPED_TRACE(unit.strWhere.toStdString());
        const QString html = unit.strHtml;
        if (unit.strTag == QStringLiteral("tr")) {
            // A row without a td cell gives -1 and falls through to the general check below.
            const qsizetype firstCellEnd = html.indexOf(QStringLiteral("</td>"));
            // Commands are read only from what follows the first cell, since that cell holds the
            // keys.
            const QList<int> linked = LinkedCommands(book, unit.strPage, html.mid(firstCellEnd));
            if (firstCellEnd >= 0 && !linked.isEmpty()) {
                // Keys and commands side by side when there are as many of each, else any of them.
                const QList<QStringList> groups = KeyGroups(html.left(firstCellEnd));
                for (qsizetype n = 0; n < groups.size(); ++n) {
                    // Two groups beside two linked commands are paired by position, so swapped
                    // keys fail. With unequal counts no pairing is known, and a key then only has
                    // to belong to one of the row's commands.
                    const QList<int> owners = groups.size() == linked.size() ? QList<int>{linked[n]} : linked;
                    for (const QString& key : groups[n]) {
                        // Keys that the command table does not know, such as those a dialog
                        // handles by itself, cannot be judged here and are not counted.
                        if (!book.allKeys.contains(key))
                            continue;
                        ++nChecked;
                        EXPECT_TRUE(book.KeysOf(owners).contains(key))
                            << key.toStdString() << " is no key of " << Describe(owners).toStdString();
                    }
                }
                // The row was checked column by column; going on would test its keys again under
                // the looser rule for other units.
                continue;
            }
        }
        // A heading of a command claims every key beside it for the command.
        const QList<int> headed = unit.strTag.startsWith(QLatin1Char('h')) && !unit.strAnchor.isEmpty()
                                      ? book.commandsByTopic.value(unit.strPage + QLatin1Char('#') + unit.strAnchor)
                                      : QList<int>();
        const QList<int> commands = unit.Commands();
        if (commands.isEmpty())
            continue;
        const QSet<QString> keys = book.KeysOf(commands);
        for (const QString& key : NamedKeys(html)) {
            // Beside a command's own heading an unknown key is a mistake and goes on to the check.
            // In running text it may belong to something other than a command and is passed over.
            if (headed.isEmpty() && !book.allKeys.contains(key))
                continue;
            ++nChecked;
            EXPECT_TRUE(keys.contains(key))
                << key.toStdString() << " is no key of " << Describe(commands).toStdString();
        }
        // The heading of a command shows the key its menu entry shows.
        for (int nId : headed) {
            // The opposite direction, for headings only: a key shown in the menu must also stand
            // beside the heading of its command.
            const QString menuKey = CommandBook::MenuKey(nId);
            if (!menuKey.isEmpty()) {
                EXPECT_TRUE(NamedKeys(html).contains(KeyForm(menuKey))) << menuKey.toStdString();
            }
        }
    }
    EXPECT_GT(nChecked, 60);
}

// The page of keys lists every key of the command table's commands.
TEST_F(HelpWindowTest, TheKeysAtAGlanceNameEveryKeyOfTheCommands)
{
    const CommandBook book;
    const QStringList named = NamedKeys(PageSource(QStringLiteral("keyboard.html")));
    // Guards against an empty or shrunken key set, for which the loop below would prove little or
    // nothing.
    ASSERT_GT(book.allKeys.size(), 30);
    // One direction only: the page may name further keys that belong to no command.
    for (const QString& key : book.allKeys)
        EXPECT_TRUE(named.contains(key)) << key.toStdString();
}

// No page calls a command that works unavailable: what a page says is not there yet belongs to a
// command that no part of the program handles.
TEST_F(HelpWindowTest, NoPageCallsABuiltCommandUnavailable)
{
    static const QRegularExpression notThereYet(
        QStringLiteral("not[- ]yet|not available yet|in this version|later version|do(es)? not exist yet"),
        QRegularExpression::CaseInsensitiveOption);
    const CommandBook book;
    int nUnits = 0;
    for (const BookUnit& unit : ReadBook(book)) {
        ++nUnits;
        // Looks at the unit's inner HTML, so a "not-yet" class on an element inside it matches as
        // well as the words do, but one on the unit's own tag does not.
        if (!unit.strHtml.contains(notThereYet))
            continue;
        SCOPED_TRACE(unit.strWhere.toStdString());
        const QList<int> commands = unit.Commands();
        EXPECT_FALSE(commands.isEmpty()) << "says something is not there without naming its command";
        // Stricter than the topic test: a single working command among those the unit links to or
        // belongs to makes it fail, so such a note should stand apart from text about commands
        // that work.
        for (int nId : commands)
            EXPECT_FALSE(m_pFrame->Commands().HasHandler(nId)) << Describe({nId}).toStdString() << " works";
    }
    EXPECT_GT(nUnits, 300);
}

QPalette SchemePalette(const QColor& window, const QColor& base, const QColor& text, const QColor& link)
{
    // The constructor has no argument for links or alternate rows, so those two roles are set
    // separately below.
    QPalette palette(text, window, window.lighter(), window.darker(), window, text, text, base, window);
    palette.setColor(QPalette::Link, link);
    palette.setColor(QPalette::AlternateBase, window);
    return palette;
}

// How far the ink inside `rect` stands out from its background: the commonest colour there is the
// background, the colour furthest from it the ink.
double InkContrast(const QImage& image, const QRect& rect)
{
    QMap<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y)];
    // Starts from a value that opaque pixels do not have, as their alpha is 255; its count is 0,
    // so the first colour met takes over. On a tie the colour met first stays.
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    const auto rgb = [](QRgb pixel) { return Rgb{qRed(pixel), qGreen(pixel), qBlue(pixel)}; };
    // 1.0 is the ratio of a colour to itself, so an area of one colour reports no contrast. Taking
    // the largest ratio passes over the paler pixels that smoothing leaves at the edges of
    // letters.
    double dBest = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        dBest = std::max(dBest, ContrastRatio(rgb(it.key()), rgb(background)));
    return dBest;
}

// Where the first heading of `level` and the first link of the page shown are drawn in the
// browser's viewport (the page scrolled to its top).
struct PageMarks {
    QRect heading;
    QRect link;
};

PageMarks FindMarks(const QTextDocument& document, int level)
{
    PageMarks marks;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Block rectangles are in document coordinates, which equal viewport coordinates only
        // while the page is scrolled to its top.
        const QRectF blockRect = layout->blockBoundingRect(block);
        if (marks.heading.isNull() && block.blockFormat().headingLevel() == level)
            marks.heading = blockRect.toAlignedRect();
        for (auto it = block.begin(); !it.atEnd() && marks.link.isNull(); ++it) {
            const QTextFragment fragment = it.fragment();
            // An anchor may be only a named target; without an href it is not drawn as a link and
            // is passed over.
            if (!fragment.charFormat().isAnchor() || fragment.charFormat().anchorHref().isEmpty())
                continue;
            // Fragment positions count from the start of the document but the text layout from the
            // start of its block, hence the subtraction.
            const int nStart = fragment.position() - block.position();
            const QTextLine line = block.layout()->lineForTextPosition(nStart);
            // A link may wrap, so the mark stops at the end of the line it starts on. If it starts
            // at 70, is 20 long and the line ends at 80, the mark covers 70 to 80.
            const int nEnd = std::min(nStart + fragment.length(), line.textStart() + line.textLength());
            const qreal x = line.cursorToX(nStart);
            // Line positions are relative to the block, so the rectangle is moved by the block's
            // corner to share coordinates with the heading's.
            marks.link = QRectF(x, line.y(), line.cursorToX(nEnd) - x, line.height())
                             .translated(blockRect.topLeft())
                             .toAlignedRect();
        }
    }
    return marks;
}

// Headings and links are drawn in colours that read on the page in every colour scheme: each
// stands out at least 4.5:1 from the page behind it.
TEST_F(HelpWindowTest, HeadingsAndLinksReadWellInLightDarkAndHighContrastSchemes)
{
    const struct {
        const char* pszScheme;
        QPalette palette;
    } kSchemes[] = {
        {"light", QApplication::style()->standardPalette()},
        {"dark", SchemePalette(QColor(49, 54, 59), QColor(35, 38, 41), QColor(252, 252, 252), QColor(29, 153, 243))},
        {"dark keeping the blue of links",
         SchemePalette(QColor(49, 54, 59), QColor(35, 38, 41), QColor(252, 252, 252), QColor(0, 0, 255))},
        {"high contrast", SchemePalette(Qt::black, Qt::black, Qt::white, Qt::yellow)},
        {"high contrast light", SchemePalette(Qt::white, Qt::white, Qt::black, QColor(0, 0, 160))},
    };
    for (const auto& scheme : kSchemes) {
        SCOPED_TRACE(scheme.pszScheme);
        m_pHelp->setPalette(scheme.palette);
        m_pHelp->ShowHelpTopic({"edit_menu.html", ""});
        m_pHelp->Browser()->verticalScrollBar()->setValue(0);
        const QImage page = m_pHelp->Browser()->viewport()->grab().toImage();
        // The marks are used directly as pixel positions in the image, which is right only at a
        // scale of 1.
        ASSERT_EQ(page.devicePixelRatio(), 1.0);
        // The pixel at 2,2 lies in the margin of the page and shows that the scheme's base colour
        // really is behind the text.
        EXPECT_EQ(QColor(page.pixel(2, 2)), scheme.palette.color(QPalette::Base));
        for (int level : {1, 2}) {
            SCOPED_TRACE(level);
            const PageMarks marks = FindMarks(*m_pHelp->Browser()->document(), level);
            ASSERT_FALSE(marks.heading.isNull());
            ASSERT_FALSE(marks.link.isNull());
            // A heading outside the grabbed viewport would have its contrast measured on pixels
            // that do not exist.
            ASSERT_TRUE(page.rect().contains(marks.heading));
            EXPECT_GE(InkContrast(page, marks.heading), 4.5);
            EXPECT_GE(InkContrast(page, marks.link), 4.5);
        }
    }
    // An empty palette removes the override, so the window takes its inherited colours again.
    m_pHelp->setPalette(QPalette());
}

// The help window's frame for an owner whose frame is at `ownerFrame`, on a fresh main window.
struct HelpPlacement {
    QRect available;
    QRect ownerFrame;
    QRect helpFrame;
};

HelpPlacement PlaceHelpBeside(const QRect& ownerGeometry)
{
    // A new, empty store for each placement means that no window position from an earlier owner
    // can be read back.
    MemorySettingsStore store;
    CMainFrame frame(store);
    frame.setGeometry(ownerGeometry);
    frame.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    auto* help = frame.findChild<HelpWindow*>();
    help->ShowContents();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(help));
    // The rectangles are copied out before the frame goes out of scope and takes the help window
    // with it.
    return {frame.screen()->availableGeometry(), frame.frameGeometry(), help->frameGeometry()};
}

TEST(HelpWindowPlacementTest, TheHelpWindowOpensBesideItsOwnerWhollyOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect kOwners[] = {
        // Room on the right.
        QRect(screen.left(), screen.top(), 200, 300),
        // Near the bottom right corner, partly off the screen.
        QRect(screen.right() - 250, screen.bottom() - 150, 400, 300),
        // Title bar above the screen.
        QRect(screen.left() + 40, screen.top() - 200, 300, 400),
        // Covering the screen.
        screen,
    };
    for (const QRect& owner : kOwners) {
        SCOPED_TRACE(QDebug::toString(owner).toStdString());
        const HelpPlacement placed = PlaceHelpBeside(owner);
        EXPECT_TRUE(placed.available.contains(placed.helpFrame)) << QDebug::toString(placed.helpFrame).toStdString();
        // Worked out from the frames as they really are, because the window system may have moved
        // the owner. The check above is independent of this function: it holds the result against
        // the screen alone.
        const ScreenRect expected = PlaceBesideOwner(ToScreenRect(placed.ownerFrame), placed.helpFrame.width(),
                                                     placed.helpFrame.height(), ToScreenRect(placed.available));
        EXPECT_EQ(placed.helpFrame, ToQRect(expected));
    }
}

TEST(HelpWindowPlacementTest, AHelpWindowMovedOffTheScreenComesBackWhenShownAgain)
{
    MemorySettingsStore store;
    CMainFrame frame(store);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    auto* help = frame.findChild<HelpWindow*>();
    help->ShowContents();
    help->close();
    // Moved while closed, so it is the next showing that has to notice the position and bring the
    // window back.
    help->move(-5000, -5000);
    help->ShowUsingHelp();
    EXPECT_TRUE(frame.screen()->availableGeometry().contains(help->frameGeometry()));
}

} // namespace
} // namespace orlith
