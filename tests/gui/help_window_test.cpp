/*
 * Drives the help window the way a user reaches it, from message boxes, dialogs, menu commands and
 * context help mode, and compares the URL it then shows. Tests of modal windows queue their check
 * on a timer before the blocking call, so the check runs inside that window's event loop. Other
 * tests read the help pages as Qt resources and hold their links, anchors and not-yet marks
 * against HelpTopics, CommandTable and the handlers of a live CMainFrame. The placement tests
 * build frames of their own, because where the owner stands is what they vary.
 */
#include "gui/app/help_window.h"

#include "gui/outline/confirm_delete_dlg.h"
#include "gui/outline/drop_dlg.h"
#include "gui/outline/paste_dlg.h"

#include "core/app/screen_fit.h"
#include "core/commands/command_ids.h"
#include "core/commands/command_table.h"
#include "core/help/help_topics.h"
#include "core/settings/memory_settings_store.h"
#include "gui/app/about_dlg.h"
#include "gui/app/main_frame.h"
#include "gui/common/command_actions.h"
#include "gui/common/dialog_help.h"
#include "gui/common/message_box.h"
#include "gui/common/screen_placement.h"
#include "gui/text/find_replace_dlg.h"
#include "gui/text/text_view.h"
#include "shown_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QDialog>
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
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace orlith {
namespace {

// The size is passed along because a string_view need not end in a null character.
QString Page(std::string_view page)
{
    return QString::fromUtf8(page.data(), qsizetype(page.size()));
}

// The anchors a page really offers once the browser has parsed it.
QSet<QString> AnchorsOf(const QTextDocument& document)
{
    QSet<QString> anchors;
    // Anchor names sit in the character formats of the text fragments, and one fragment can carry
    // several, so the walk goes block, fragment, name. The set folds repeats together.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            for (const QString& name : it.fragment().charFormat().anchorNames())
                anchors.insert(name);
    return anchors;
}

// Several topics can share a page; each page is listed once, in the order in which the topics
// first name it.
QStringList AllPages()
{
    QStringList pages;
    for (const HelpTopic& topic : HelpTopics::AllTopics())
        if (!pages.contains(Page(topic.strPage)))
            pages << Page(topic.strPage);
    return pages;
}

// Runs `check` on the modal window once it is up, then closes it, so exec() returns.
void WhileModal(const std::function<void(QWidget*)>& check)
{
    // The lambda takes a copy of `check`, since it runs after WhileModal has returned. Call
    // WhileModal before the call that blocks, and keep whatever `check` captures by reference
    // alive until that call returns. One call serves one modal window.
    QTimer::singleShot(0, [check] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        check(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
}

// Gives each test a fresh, shown main window over an empty in-memory store, together with the help
// window found among its children. Shown() is what most tests compare: the current page and anchor
// as one URL string.
class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = std::make_unique<CMainFrame>(m_store);
        // A fatal failure inside ShowForTest would return from that helper alone; the macro makes
        // SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(ShowForTest(*m_frame));
        m_help = m_frame->findChild<HelpWindow*>();
        ASSERT_NE(m_help, nullptr);
    }

    QString Shown() const { return m_help->CurrentUrl().toString(); }

    // Declared before m_frame, so it is destroyed after the frame that was constructed on it.
    MemorySettingsStore m_store;
    std::unique_ptr<CMainFrame> m_frame;
    // Owned through Qt's parent and child tree, not by the fixture: once m_frame is reset, this
    // pointer dangles.
    HelpWindow* m_help = nullptr;
};

TEST_F(HelpWindowTest, EveryMappedTopicLoadsAndHasItsAnchor)
{
    for (const HelpTopic& topic : HelpTopics::AllTopics()) {
        SCOPED_TRACE(topic.Url());
        m_help->ShowHelpTopic(topic);
        EXPECT_EQ(m_help->CurrentUrl(), HelpWindow::TopicUrl(topic));
        const QTextDocument& document = *m_help->Browser()->document();
        EXPECT_FALSE(document.metaInformation(QTextDocument::DocumentTitle).isEmpty());
        // A page that failed to load would leave a nearly empty document, which the title and this
        // minimum length both catch.
        EXPECT_GT(document.toPlainText().size(), 80);
        if (!topic.strAnchor.empty()) {
            EXPECT_TRUE(AnchorsOf(document).contains(Page(topic.strAnchor)));
        }
    }
}

TEST_F(HelpWindowTest, EveryLinkBetweenPagesLeadsToAPageAndAnchorThatExist)
{
    // Captures each double-quoted href in the raw source, which includes the one for the style
    // sheet; that is why style.css is skipped below.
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
            // Resolving against the page's own URL handles both kinds of link. From index.html,
            // edit_menu.html#find becomes qrc:/help/edit_menu.html#find, whose path is looked up
            // as the resource :/help/edit_menu.html; a bare #find would stay on the page that
            // holds it.
            const QUrl url = QUrl(QStringLiteral("qrc:/help/") + page).resolved(QUrl(target));
            ASSERT_TRUE(QFile::exists(QLatin1Char(':') + url.path()));
            ++nLinks;
            if (url.hasFragment()) {
                // The anchor is looked for in the parsed document, so the target page has to be
                // loaded first. Links without a fragment need no more than the file check above.
                m_help->Browser()->setSource(url);
                EXPECT_TRUE(AnchorsOf(*m_help->Browser()->document()).contains(url.fragment()));
            }
        }
    }
    // Without a lower bound the test would also pass if the expression stopped matching and no
    // link was examined.
    EXPECT_GT(nLinks, 100);
}

TEST_F(HelpWindowTest, TheContentsLinksEveryPageOfTheBook)
{
    QFile file(QStringLiteral(":/help/index.html"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString contents = QString::fromUtf8(file.readAll());
    for (const QString& page : AllPages()) {
        if (page != QStringLiteral("index.html")) {
            // The closing quote is left out of the search text so that a link to an anchor within
            // the page counts too.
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
        // Recorded while the box is open and compared after Show returns, because rejecting the
        // box changes the help window's parent again.
        shownWhileOpen = Shown();
        // A modal box blocks every window but its own children.
        bHelpUsableWhileOpen = m_help->isVisible() && m_help->parentWidget() == box;
        EXPECT_TRUE(box->isVisible()) << "the Help button must not close the box";
    });
    MessageBox::Show(m_frame.get(), QStringLiteral("Cannot insert text file"), MessageIcon::Warning,
                     kHelpCannotInsertTextFile);
    EXPECT_EQ(shownWhileOpen, QStringLiteral("qrc:/help/messages.html#cannot-insert-file"));
    EXPECT_TRUE(bHelpUsableWhileOpen);
    // Once the box is gone the help window belongs to the main window again and stays open.
    EXPECT_EQ(m_help->parentWidget(), m_frame.get());
    EXPECT_TRUE(m_help->isVisible());
}

// The URLs are spelled out here on purpose of comparison: the next test takes its expected value
// from HelpTopics and would agree with a wrong entry there.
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
            QTest::keyClick(modal, Qt::Key_F1);
            shown = Shown();
        });
        MessageBox::Show(m_frame.get(), QStringLiteral("message"), MessageIcon::Information, c.nContext);
        EXPECT_EQ(shown, QString::fromLatin1(c.pszUrl));
    }
}

TEST_F(HelpWindowTest, F1OpensATopicInEveryMessageTheProgramShows)
{
    for (int nContext : HelpTopics::UsedContexts()) {
        // Contexts above kDialogHelpBase are passed over, as this loop opens message boxes and no
        // other dialogs.
        if (nContext > kDialogHelpBase)
            continue;
        SCOPED_TRACE(nContext);
        QString shown;
        WhileModal([&](QWidget* modal) {
            QTest::keyClick(modal, Qt::Key_F1);
            shown = Shown();
        });
        MessageBox::Show(m_frame.get(), QStringLiteral("message"), MessageIcon::Warning, nContext);
        EXPECT_EQ(shown, HelpWindow::TopicUrl(*HelpTopics::ForContext(nContext)).toString());
    }
}

TEST_F(HelpWindowTest, F1InTheDocumentsFileMessagesAndItsQuestionOpensTheirTopics)
{
    QString shown;
    // Armed before the file is opened, because the failed open shows its message before
    // OpenDocumentFile returns. The save question further down needs a second WhileModal, the
    // first having been used up.
    WhileModal([&](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_F1);
        shown = Shown();
    });
    QTemporaryDir dir;
    EXPECT_FALSE(m_frame->OpenDocumentFile(dir.filePath(QStringLiteral("missing.orl"))));
    EXPECT_EQ(shown, QStringLiteral("qrc:/help/messages.html#file-messages"));

    m_frame->Document().SetModifiedFlag(true);
    shown.clear();
    // F1, then Cancel: the document stays as it is.
    WhileModal([&](QWidget* modal) {
        QTest::keyClick(modal, Qt::Key_F1);
        shown = Shown();
    });
    // WhileModal rejects the question, which counts as Cancel, so OnFileNew reports false and the
    // document is kept.
    EXPECT_FALSE(m_frame->Document().OnFileNew());
    EXPECT_EQ(shown, QStringLiteral("qrc:/help/messages.html#save-changes"));
    m_frame->Document().SetModifiedFlag(false);
}

TEST_F(HelpWindowTest, F1InADialogOpensTheDialogsTopic)
{
    QDialog dialog(m_frame.get());
    // A bare QDialog shows that the installed help alone answers F1, without help from a
    // particular dialog class; the real dialogs follow in the next test.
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
    // Factories rather than finished dialogs, since the three are of different classes and each
    // needs the frame of the running test as its parent.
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
        // Going back to the contents first means a topic left from the previous case cannot
        // satisfy the comparison.
        m_help->ShowContents();
        std::unique_ptr<QDialog> dialog = c.make(m_frame.get());
        QString shown;
        // Capturing by reference is enough here: exec() below runs the callback while `dialog`,
        // `shown` and `c` are still in scope.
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
    // One dialog serves all three cases, so Open has to switch the topic along with the mode.
    // Find, Replace, Find checks the switch in both directions.
    CFindReplaceDlg dialog(m_frame->TextView(), m_frame.get());
    // Each case shows another page than the one before, so a topic left over cannot pass.
    for (const auto& c : cases) {
        dialog.Open(c.mode);
        // The key goes to the edit field, where the user's focus would be, so F1 has to work from
        // a child of the dialog and not just from the dialog itself.
        QTest::keyClick(dialog.FindBox(), Qt::Key_F1);
        EXPECT_EQ(Shown(), QString::fromUtf8(c.page));
        dialog.close();
    }
}

TEST_F(HelpWindowTest, TheHelpCommandsOpenContentsAndUsingHelp)
{
    CommandActions& commands = m_frame->Commands();
    ASSERT_TRUE(commands.Run(ID_HELP_USING));
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/using_help.html"));
    EXPECT_TRUE(m_help->isVisible());
    ASSERT_TRUE(commands.Run(ID_HELP_INDEX));
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/index.html"));
    // The contents are already showing from ID_HELP_INDEX, so without this step ID_DEFAULT_HELP
    // could do nothing and still pass. It also puts the using-help page directly before the
    // contents in the browser's history, which is where backward() must lead.
    m_help->ShowUsingHelp();
    ASSERT_TRUE(commands.Run(ID_DEFAULT_HELP));
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/index.html"));
    m_help->Browser()->backward();
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/using_help.html"));
}

TEST_F(HelpWindowTest, F1InTheTextPaneOpensTheContents)
{
    m_help->ShowUsingHelp();
    // Emitting the signal tests the connection from the text pane to the help window; turning the
    // F1 key into this signal is not covered here.
    emit m_frame->TextView().HelpRequested();
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/index.html"));
}

TEST_F(HelpWindowTest, ContextHelpModeShowsTheClickedButtonsTopicInsteadOfRunningIt)
{
    auto* toolbar = m_frame->findChild<QToolBar*>(QStringLiteral("toolBar59392"));
    ASSERT_NE(toolbar, nullptr);
    // The toolbar button is reached through the action it shares with the menu, so the test does
    // not depend on the button's position.
    QWidget* button = toolbar->widgetForAction(m_frame->Commands().Action(ID_APP_ABOUT));
    ASSERT_NE(button, nullptr);

    ASSERT_TRUE(m_frame->Commands().Run(ID_CONTEXT_HELP));
    // The override cursor is the outward sign of the mode: set while the mode waits for a click,
    // null once it is over.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
    // Were About to run, its modal box would be left open here.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/help_menu.html#about"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The mode ends after one click: the next click is an ordinary one again.
    m_help->ShowContents();
    QTest::mouseClick(&m_frame->TextView(), Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/index.html"));
}

TEST_F(HelpWindowTest, ContextHelpModeShowsTheTopicOfAClickedMenuEntry)
{
    CommandActions& commands = m_frame->Commands();
    QMenu* outline = commands.Popup(CommandTable::kOutlineMenuPosition);
    ASSERT_NE(outline, nullptr);
    ASSERT_TRUE(commands.Run(ID_CONTEXT_HELP));
    // The menu is popped up by hand and must be exposed before its entries have a geometry that
    // can be clicked.
    outline->popup(m_frame->mapToGlobal(QPoint(20, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(outline));
    const QRect entry = outline->actionGeometry(commands.Action(ID_OUTLINE_SORT_ALL));
    ASSERT_TRUE(entry.isValid());
    // actionGeometry() answers in the menu's own coordinates, the same ones mouseClick expects, so
    // the centre needs no mapping.
    QTest::mouseClick(outline, Qt::LeftButton, Qt::NoModifier, entry.center());
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/outline_menu.html#sort-all"));
    EXPECT_FALSE(outline->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(HelpWindowTest, ContextHelpModeOnAPaneShowsThePanesTopicAndEscapeLeavesIt)
{
    ASSERT_TRUE(m_frame->Commands().Run(ID_CONTEXT_HELP));
    // A scroll area receives mouse events on its viewport, so the click is sent there and not to
    // the view.
    QTest::mouseClick(m_frame->TextView().viewport(), Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/text_pane.html"));

    m_help->ShowContents();
    ASSERT_TRUE(m_frame->Commands().Run(ID_CONTEXT_HELP));
    QTest::keyClick(&m_frame->TextView(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The same click that opened the pane's topic above must now leave the contents in place,
    // which shows that Escape ended the mode and did more than restore the cursor.
    QTest::mouseClick(m_frame->TextView().viewport(), Qt::LeftButton);
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/index.html"));
}

TEST_F(HelpWindowTest, ATopicForAnUnknownContextFallsBackToTheContents)
{
    // Starts from a page other than the contents, so that the fallback is visible as a change.
    m_help->ShowUsingHelp();
    m_help->ShowTopic(12345);
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/index.html"));
    // Looks up by command id rather than by help context, and must still find its topic after the
    // failed lookup.
    m_help->ShowCommandHelp(ID_OUTLINE_SORT_ALL);
    EXPECT_EQ(Shown(), QStringLiteral("qrc:/help/outline_menu.html#sort-all"));
}

TEST_F(HelpWindowTest, DestroyingTheHelpWindowTakesTheHelpButtonAway)
{
    // HasHelp() is asked of the class, not of an object, so the state outlives any one box. It has
    // to be cleared along with the frame, or a later box would offer help from a window that is
    // gone.
    EXPECT_TRUE(MessageBox::HasHelp());
    m_frame.reset();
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
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("&OK"));
    // Queued so that the click arrives once exec() is running; the button is the timer's context
    // object, and its click is what makes exec() return Accepted.
    QTimer::singleShot(0, buttons[0], &QPushButton::click);
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

// A page that cannot be opened comes back as an empty string. Callers assert that the section cut
// from it is not empty, so a missing page fails there.
QString PageSource(const QString& page)
{
    QFile file(QStringLiteral(":/help/") + page);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The part of a page's source that belongs to an anchor: from the anchor to the next heading of
// its level or above; for no anchor, the page's top, up to its first section.
QString SectionSource(const QString& html, const QString& anchor)
{
    if (anchor.isEmpty()) {
        const qsizetype start = html.indexOf(QStringLiteral("<h1"));
        // The second argument is a length, hence the subtraction: with the h1 at 120 and the first
        // h2 after it at 900, 780 characters are taken.
        return html.mid(start, html.indexOf(QStringLiteral("<h2"), start) - start);
    }
    // The quotes are part of the search text, so the anchor "find" does not match a longer name
    // such as "find-next".
    const qsizetype start = html.indexOf(QStringLiteral("name=\"%1\"").arg(anchor));
    if (start < 0)
        return {};
    // An h3 does not end the section, and neither does the heading that encloses the anchor,
    // because the search starts behind its opening tag. An anchor placed before its heading would
    // give a section without its text. With no further heading the section runs to the end of the
    // page.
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
    for (const Command& command : CommandTable::Commands()) {
        const auto topic = HelpTopics::ForCommand(command.nId);
        // Commands without a topic or without menu text have no description to check.
        if (!topic || command.strMenuText.empty())
            continue;
        // A new entry starts as false and is then combined by or. If two commands share a topic
        // and just the second has a handler, the entry goes from false to true, and a third
        // without a handler leaves it true.
        bool& built = builtByTopic[QString::fromStdString(topic->Url())];
        built = built || m_frame->Commands().HasHandler(command.nId);
    }
    for (auto it = builtByTopic.cbegin(); it != builtByTopic.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // For outline_menu.html#sort-all the parts are the page and sort-all. A URL without an
        // anchor has one part, value(1) is then empty, and SectionSource takes the top of the
        // page.
        const QStringList parts = it.key().split(QLatin1Char('#'));
        const QString section = SectionSource(PageSource(parts[0]), parts.value(1));
        ASSERT_FALSE(section.isEmpty());
        // An equality, so it fails in both directions: a mark missing from an unbuilt command, and
        // a mark left behind once the command has a handler.
        EXPECT_EQ(section.contains(kNotYet), !it.value());
    }
}

// The pages of the dialogs that only commands not built yet open say so at their top.
TEST_F(HelpWindowTest, ThePagesOfDialogsOfCommandsWithoutCodeSaySo)
{
    const struct {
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
    for (const auto& page : kDialogPages) {
        SCOPED_TRACE(page.pszPage);
        const QString top = SectionSource(PageSource(QString::fromLatin1(page.pszPage)), QString());
        ASSERT_FALSE(top.isEmpty());
        EXPECT_EQ(top.contains(kNotYet), !m_frame->Commands().HasHandler(page.nCommand));
    }
}

// The help window's frame for an owner whose frame is at `ownerFrame`, on a fresh main window.
struct HelpPlacement {
    QRect available;
    QRect ownerFrame;
    QRect helpFrame;
};

HelpPlacement PlaceHelpBeside(const QRect& ownerGeometry)
{
    MemorySettingsStore store;
    CMainFrame frame(store);
    frame.setGeometry(ownerGeometry);
    frame.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    auto* help = frame.findChild<HelpWindow*>();
    help->ShowContents();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(help));
    // Read after both windows are exposed, and as frames rather than geometries, so that title
    // bars and borders count in the placement.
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
        // Being on the screen is not enough: the position must also equal what PlaceBesideOwner
        // gives for the measured frames, so the expectation holds for whatever screen and frame
        // sizes the platform has.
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
    // Moved while closed, so it is the next show that must notice the position and bring the
    // window back.
    help->move(-5000, -5000);
    help->ShowUsingHelp();
    EXPECT_TRUE(frame.screen()->availableGeometry().contains(help->frameGeometry()));
}

} // namespace
} // namespace orlith
