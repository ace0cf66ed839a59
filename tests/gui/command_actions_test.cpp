// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/common/command_actions.h"

#include "core/commands/command_ids.h"
#include "core/commands/command_table.h"
#include "gui/common/program_icon.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <memory>

namespace orlith {
namespace {

// The length goes along because a string_view need not end in a null character.
QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Keeps every key press it gets, but the modifier keys' own, to show which keys the accelerators
// let through.
class KeyRecorder : public QWidget {
public:
    KeyRecorder() { setFocusPolicy(Qt::StrongFocus); }

    QList<QKeyCombination> m_pressed;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // QTest sends a press of the modifier itself before the key, so Alt+Insert would otherwise
        // be recorded as two presses.
        const int key = event->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
            m_pressed.append(event->keyCombination());
        event->accept();
    }
};

// A window with a focused widget that records keys, and a command whose rule reads a flag.
class CommandActionsKeyTest : public ::testing::Test {
protected:
    // The order matters: the bars and the recorder must be in the window before it is shown, and
    // the window must be exposed and active before the recorder can get the focus that the last
    // line waits for.
    void SetUp() override
    {
        m_pWindow = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_pWindow.get());
        // With the menu bar and toolbar in place, as in the main window, so that the actions'
        // own shortcuts are live too and a key must still run its command only once.
        layout->setMenuBar(m_actions.BuildMenuBar(m_pWindow.get()));
        layout->addWidget(m_actions.BuildToolBar(CommandTable::kWideToolbar, m_pWindow.get()));
        // Created without a parent; addWidget gives it to the window, which deletes it. The member
        // only points to it.
        m_pRecorder = new KeyRecorder;
        layout->addWidget(m_pRecorder);
        m_actions.InstallAccelerators(m_pWindow.get());
        // Rule and handler read the fixture's members at the time of the call, so a test changes
        // the outcome by setting m_bEnabled and sees the runs in m_nRuns.
        m_actions.SetEnabledRule(ID_OUTLINE_ADD_BELOW, [this] { return m_bEnabled; });
        m_actions.SetHandler(ID_OUTLINE_ADD_BELOW, [this] { ++m_nRuns; });
        m_pWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWindow.get()));
        m_pWindow->activateWindow();
        m_pRecorder->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([this] { return m_pRecorder->hasFocus(); }));
    }

    void PressAltInsert() { QTest::keyClick(m_pRecorder, Qt::Key_Insert, Qt::AltModifier); }

    // Declared before the window and so destroyed after it: the menu bar and toolbar built from
    // these actions go first.
    CommandActions m_actions;
    std::unique_ptr<QWidget> m_pWindow;
    KeyRecorder* m_pRecorder = nullptr;
    bool m_bEnabled = false;
    int m_nRuns = 0;
};

TEST(CommandActionsTest, MenuBarHasThePopupsInOrder)
{
    CommandActions actions;
    QWidget window;
    QMenuBar* bar = actions.BuildMenuBar(&window);
    QStringList titles;
    for (QAction* popup : bar->actions())
        titles << popup->text();
    // The order is part of the contract, since popups are looked up by position: &Outline is 1 and
    // &Edit is 2.
    EXPECT_EQ(titles, QStringList({"&File", "&Outline", "&Edit", "&View", "&Search", "&Web", "O&ptions", "&Help"}));
    EXPECT_EQ(actions.Popup(CommandTable::kOutlineMenuPosition), bar->actions()[1]->menu());
    EXPECT_EQ(actions.Popup(CommandTable::kEditMenuPosition), bar->actions()[2]->menu());
    // With eight popups the positions run from 0 to 7, so 8 is the first one out of range and must
    // give null.
    EXPECT_EQ(actions.Popup(8), nullptr);
}

TEST(CommandActionsTest, EachPopupHoldsTheTableEntriesWithTheirTexts)
{
    CommandActions actions;
    QWidget window;
    QMenuBar* bar = actions.BuildMenuBar(&window);
    const std::vector<MenuPopup>& menu = CommandTable::MainMenu();
    // An ASSERT, because the loops below index the menu bar by the table's positions; a shorter
    // bar would be read past its end.
    ASSERT_EQ(bar->actions().size(), static_cast<qsizetype>(menu.size()));
    for (size_t p = 0; p < menu.size(); ++p) {
        const QList<QAction*> entries = bar->actions()[static_cast<qsizetype>(p)]->menu()->actions();
        ASSERT_EQ(entries.size(), static_cast<qsizetype>(menu[p].entries.size())) << p;
        for (size_t i = 0; i < menu[p].entries.size(); ++i) {
            QAction* entry = entries[static_cast<qsizetype>(i)];
            const int nId = menu[p].entries[i];
            if (nId == kSeparator) {
                EXPECT_TRUE(entry->isSeparator()) << p << ":" << i;
                continue;
            }
            // The menu must hold the very action that Action() returns, not a copy with the same
            // text, so that one change of the enabled state shows wherever the command appears.
            EXPECT_EQ(entry, actions.Action(nId));
            EXPECT_EQ(entry->data().toInt(), nId);
            EXPECT_EQ(entry->text(), FromView(CommandTable::Find(nId)->strMenuText));
        }
    }
}

TEST(CommandActionsTest, EditMenuReadsAsWritten)
{
    CommandActions actions;
    QWidget window;
    actions.BuildMenuBar(&window);
    QStringList texts;
    // A separator becomes "|", which lets a single comparison cover the grouping as well as the
    // texts. The part after the tab is the key shown at the entry's right.
    for (QAction* entry : actions.Popup(CommandTable::kEditMenuPosition)->actions())
        texts << (entry->isSeparator() ? QStringLiteral("|") : entry->text());
    EXPECT_EQ(texts, QStringList({"&Undo\tCtrl+Z", "|", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V",
                                  "&Select All\tCtrl+A", "|", "&Find...\tCtrl+F", "&Replace...\tCtrl+R", "|",
                                  "Insert &Date", "&Insert Time", "Insert Date &and Time\tF3", "|",
                                  "Insert Text Fi&le...", "|", "Dial P&hone...", "|", "Set Fo&nt..."}));
}

TEST(CommandActionsTest, ActionsCarryTheAcceleratorKeys)
{
    // The lists are compared in order, and Qt takes the first key as the primary one: for Copy
    // that is Ctrl+C, with Ctrl+Insert second. An empty list means that the action must carry no
    // key at all.
    const struct {
        int nId;
        QList<QKeySequence> keys;
    } cases[] = {
        {ID_FILE_NEW, {QKeySequence(Qt::CTRL | Qt::Key_N)}},
        {ID_EDIT_COPY, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {ID_EDIT_CUT, {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {ID_EDIT_PASTE, {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {ID_EDIT_UNDO, {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {ID_OUTLINE_ADD_ABOVE, {QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Insert)}},
        {ID_OUTLINE_INDENT, {QKeySequence(Qt::ALT | Qt::Key_Right)}},
        {ID_OUTLINE_COLLAPSE, {QKeySequence(Qt::ALT | Qt::Key_Down)}},
        {ID_OUTLINE_MOVE_UP, {QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Up)}},
        {ID_OUTLINE_MOVE_DOWN, {QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Down)}},
        {ID_CONTEXT_HELP, {QKeySequence(Qt::SHIFT | Qt::Key_F1)}},
        {ID_SEARCH_PREVIOUS_ITEM, {QKeySequence(Qt::Key_F12)}},
        {ID_ESCAPE_KEY, {QKeySequence(Qt::Key_Escape)}},
        {ID_TEXT_SELECT_ALL, {}},
        {ID_FILE_SAVE_AS, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {ID_APP_EXIT, {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
    };
    CommandActions actions;
    for (const auto& c : cases)
        EXPECT_EQ(actions.Action(c.nId)->shortcuts(), c.keys) << c.nId;
}

TEST(CommandActionsTest, ActionsCarryPromptTooltipAndNumber)
{
    CommandActions actions;
    QAction* action = actions.Action(ID_OUTLINE_ADD_ABOVE);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->data().toInt(), 32771);
    EXPECT_EQ(action->statusTip(), "Add new outline item above selected item");
    EXPECT_EQ(action->toolTip(), "Add above selected outline item");
    EXPECT_EQ(actions.Action(ID_OPTIONS_SETTINGS)->statusTip(), "Configure Orlith based on your preferences");
    EXPECT_EQ(actions.Action(ID_FILE_MRU_LAST)->statusTip(), "Open this document");
    // A number that belongs to no command gives null, not a new empty action.
    EXPECT_EQ(actions.Action(12345), nullptr);
}

TEST(CommandActionsTest, ToolbarsHave23And28ButtonsWithTooltipsAndIcons)
{
    const struct {
        int nToolbar;
        int nButtons;
        int nSeparators;
    } cases[] = {{CommandTable::kNarrowToolbar, 23, 10}, {CommandTable::kWideToolbar, 28, 12}};
    CommandActions actions;
    QWidget window;
    for (const auto& c : cases) {
        QToolBar* bar = actions.BuildToolBar(c.nToolbar, &window);
        ASSERT_NE(bar, nullptr);
        int nButtons = 0;
        int nSeparators = 0;
        for (QAction* action : bar->actions()) {
            // Separators are actions too, but have no tooltip or icon to check, so they are
            // counted apart: the wide toolbar has 28 buttons and 12 separators, 40 actions in all.
            if (action->isSeparator()) {
                ++nSeparators;
                continue;
            }
            ++nButtons;
            EXPECT_FALSE(action->toolTip().isEmpty()) << action->data().toInt();
            EXPECT_FALSE(action->statusTip().isEmpty()) << action->data().toInt();
            EXPECT_FALSE(action->icon().isNull()) << action->data().toInt();
        }
        EXPECT_EQ(nButtons, c.nButtons);
        EXPECT_EQ(nSeparators, c.nSeparators);
    }
    // A number that is no toolbar gives null, not an empty bar.
    EXPECT_EQ(actions.BuildToolBar(130, &window), nullptr);
}

TEST(CommandActionsTest, EveryToolbarIconDrawsSomethingOfItsOwn)
{
    CommandActions actions;
    QList<QImage> drawn;
    for (int nId : CommandTable::Toolbar(CommandTable::kWideToolbar)) {
        if (nId == kSeparator)
            continue;
        for (int nSize : {16, 32}) {
            const QImage image = actions.Action(nId)->icon().pixmap(nSize, nSize).toImage();
            // QIcon::pixmap may return a smaller picture than asked for, so the size is checked
            // before the loops read pixels up to nSize.
            ASSERT_EQ(image.size(), QSize(nSize, nSize)) << nId;
            int nPainted = 0;
            for (int y = 0; y < nSize; ++y) {
                for (int x = 0; x < nSize; ++x)
                    nPainted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            }
            // More than an eighth of the pixels must be at least partly opaque: over 32 of 256 at
            // size 16, over 128 of 1024 at size 32. A blank or nearly blank picture fails.
            EXPECT_GT(nPainted, nSize * nSize / 8) << nId << " at " << nSize;
            // Pictures are compared at one size, each with all those before it, so a pair of equal
            // icons is found when the second one is reached.
            if (nSize == 16) {
                for (const QImage& other : drawn)
                    EXPECT_NE(image, other) << nId << " looks like another button";
                drawn.append(image);
            }
        }
    }
    // Shows that the loop went through all the buttons, since an empty toolbar would pass every
    // check above.
    EXPECT_EQ(drawn.size(), 28);
}

// How far each pixel of `image` is from the same pixel of `blank`, summed over the channels.
long Ink(const QImage& image, const QImage& blank)
{
    // A pixel of (155, 155, 155) over a blank one of (255, 255, 255) adds 300. Both images must
    // have the same size, which the caller asserts first.
    long ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = blank.pixel(x, y);
            ink += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        }
    }
    return ink;
}

// The largest gap between the strongest and the weakest channel of any pixel: (200, 150, 120)
// gives 80, any pure grey gives 0.
int MostColour(const QImage& image)
{
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            most = std::max(most, std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}));
        }
    }
    return most;
}

TEST(CommandActionsTest, ADisabledToolbarButtonShowsAFaintGreyPicture)
{
    CommandActions actions;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QToolBar* bar = actions.BuildToolBar(CommandTable::kWideToolbar, &window);
    layout->addWidget(bar);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int nButtons = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        ++nButtons;
        SCOPED_TRACE(action->data().toInt());
        QWidget* button = bar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        // Kept because the action's icon is swapped for an empty one below and must be put back.
        const QIcon icon = action->icon();
        action->setEnabled(true);
        const QImage enabled = button->grab().toImage();
        action->setEnabled(false);
        const QImage disabled = button->grab().toImage();
        // The same button with a picture of nothing.
        QPixmap nothing(16, 16);
        nothing.fill(Qt::transparent);
        // The blank picture is taken while the action is still disabled, so the frame and
        // background match those of the disabled shot and the difference left is the icon's own.
        // It has the icon's place but no visible pixel.
        action->setIcon(QIcon(nothing));
        const QImage blank = button->grab().toImage();
        action->setIcon(icon);
        ASSERT_EQ(disabled.size(), blank.size());
        // The picture is there, at well under half its strength, and without colour.
        const long nEnabled = Ink(enabled, blank);
        const long nDisabled = Ink(disabled, blank);
        EXPECT_GT(nDisabled, 0);
        // Strictly less than half: with 9000 for the enabled picture, the disabled one must stay
        // below 4500.
        EXPECT_LT(nDisabled * 2, nEnabled);
        // Measured against the blank button, because the style's background may have a tint of its
        // own; the 8 leaves room for small differences in blending.
        EXPECT_LE(MostColour(disabled), MostColour(blank) + 8);
    }
    EXPECT_EQ(nButtons, 28);
}

TEST(CommandActionsTest, ProgramIconLoads)
{
    const QIcon icon = LoadProgramIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32));
}

TEST(CommandActionsTest, ACommandNeedsARuleAHandlerAndATrueRuleToBeEnabled)
{
    CommandActions actions;
    bool bRule = true;
    // Starts with neither rule nor handler, then adds one at a time, so each step shows that what
    // is there so far is not enough.
    actions.UpdateEnabled();
    EXPECT_FALSE(actions.Action(ID_FILE_NEW)->isEnabled());

    actions.SetEnabledRule(ID_FILE_NEW, [&bRule] { return bRule; });
    actions.UpdateEnabled();
    EXPECT_FALSE(actions.Action(ID_FILE_NEW)->isEnabled()) << "a rule without a handler";

    actions.SetHandler(ID_FILE_NEW, [] {});
    actions.UpdateEnabled();
    EXPECT_TRUE(actions.Action(ID_FILE_NEW)->isEnabled());

    // Changing what the rule returns does nothing to the action by itself; the state follows at
    // the next UpdateEnabled.
    bRule = false;
    actions.UpdateEnabled();
    EXPECT_FALSE(actions.Action(ID_FILE_NEW)->isEnabled());
}

TEST(CommandActionsTest, OpeningAMenuUpdatesTheEnabledStates)
{
    CommandActions actions;
    QWidget window;
    actions.BuildMenuBar(&window);
    actions.SetEnabledRule(ID_FILE_SAVE, [] { return true; });
    actions.SetHandler(ID_FILE_SAVE, [] {});
    // Setting the rule and the handler does not refresh the action, so the change seen below comes
    // from the menu's signal.
    EXPECT_FALSE(actions.Action(ID_FILE_SAVE)->isEnabled());
    // Sends the signal that a menu gives just before it opens, without showing a popup that would
    // grab the input.
    emit actions.Popup(0)->aboutToShow();
    EXPECT_TRUE(actions.Action(ID_FILE_SAVE)->isEnabled());
}

TEST(CommandActionsTest, TriggeringRechecksTheRule)
{
    CommandActions actions;
    bool bRule = true;
    int nRuns = 0;
    actions.SetEnabledRule(ID_FILE_SAVE, [&bRule] { return bRule; });
    actions.SetHandler(ID_FILE_SAVE, [&nRuns] { ++nRuns; });
    actions.UpdateEnabled();
    actions.Action(ID_FILE_SAVE)->trigger();
    EXPECT_EQ(nRuns, 1);

    bRule = false; // the action still shows enabled
    // QAction ignores trigger() while it is disabled. It must still be enabled here, or the next
    // line would prove nothing about the rule being asked again.
    ASSERT_TRUE(actions.Action(ID_FILE_SAVE)->isEnabled());
    actions.Action(ID_FILE_SAVE)->trigger();
    // Run gives the same refusal as the action and reports it by returning false; the count stays
    // at 1 after both.
    EXPECT_FALSE(actions.Run(ID_FILE_SAVE));
    EXPECT_EQ(nRuns, 1);
}

TEST_F(CommandActionsKeyTest, KeyOfADisabledCommandDoesNotRunItAndIsSwallowed)
{
    m_actions.UpdateEnabled();
    PressAltInsert();
    EXPECT_EQ(m_nRuns, 0);
    // The key is used up although its command did not run; it must not fall through to the focused
    // widget as ordinary input.
    EXPECT_TRUE(m_pRecorder->m_pressed.isEmpty());
}

TEST_F(CommandActionsKeyTest, KeyOfAnEnabledCommandRunsItOnce)
{
    m_bEnabled = true;
    m_actions.UpdateEnabled();
    PressAltInsert();
    // The key is live both as the action's shortcut and through InstallAccelerators; a count of 2
    // would mean that both had fired.
    EXPECT_EQ(m_nRuns, 1);
    EXPECT_TRUE(m_pRecorder->m_pressed.isEmpty());
}

TEST_F(CommandActionsKeyTest, KeyChecksTheRuleAtTheMomentItIsPressed)
{
    m_bEnabled = true;
    m_actions.UpdateEnabled();
    m_bEnabled = false;
    PressAltInsert();
    EXPECT_EQ(m_nRuns, 0) << "shown enabled, but the rule says no";

    // The reverse case: the action is disabled while the rule was false, and then the rule turns
    // true. Qt does not fire the shortcut of a disabled action, so the run must come from the
    // accelerators asking the rule themselves.
    m_actions.UpdateEnabled();
    m_bEnabled = true;
    PressAltInsert();
    EXPECT_EQ(m_nRuns, 1) << "shown disabled, but the rule now says yes";
}

TEST_F(CommandActionsKeyTest, EscapeIsSwallowedAndF1ReachesTheFocusedWidget)
{
    // Escape is the key of ID_ESCAPE_KEY, which has no rule or handler in this fixture, and is
    // swallowed all the same. F1 without Shift and a plain A must arrive, in that order.
    QTest::keyClick(m_pRecorder, Qt::Key_Escape);
    QTest::keyClick(m_pRecorder, Qt::Key_F1);
    QTest::keyClick(m_pRecorder, Qt::Key_A);
    EXPECT_EQ(m_pRecorder->m_pressed,
              QList<QKeyCombination>({QKeyCombination(Qt::Key_F1), QKeyCombination(Qt::Key_A)}));
}

TEST_F(CommandActionsKeyTest, KeysBeatTheTextControlsOwnShortcuts)
{
    auto* edit = new QPlainTextEdit(QStringLiteral("abc"));
    // Adding it to the layout puts the control inside the window whose accelerators are installed;
    // it would get its keys untouched otherwise.
    m_pWindow->layout()->addWidget(edit);
    // With everything selected, a cut by the control itself would empty the text, which the last
    // check would notice.
    edit->selectAll();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
    int nCuts = 0;
    m_actions.SetEnabledRule(ID_EDIT_CUT, [] { return true; });
    m_actions.SetHandler(ID_EDIT_CUT, [&nCuts] { ++nCuts; });
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete, Qt::ShiftModifier);
    // One run for each of the command's two keys, Ctrl+X and Shift+Delete.
    EXPECT_EQ(nCuts, 2);
    EXPECT_EQ(edit->toPlainText(), "abc") << "the control cut on its own";
}

TEST_F(CommandActionsKeyTest, KeysOfOtherWindowsAreLeftAlone)
{
    // The rule says yes, so a count of 0 can only come from the key going to another window.
    m_bEnabled = true;
    // Has no parent, which makes it a top-level window of its own beside the fixture's.
    KeyRecorder dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    dialog.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.hasFocus(); }));
    QTest::keyClick(&dialog, Qt::Key_Insert, Qt::AltModifier);
    EXPECT_EQ(m_nRuns, 0);
    // The key must arrive with its modifier, as if no accelerators were installed.
    EXPECT_EQ(dialog.m_pressed, QList<QKeyCombination>({QKeyCombination(Qt::AltModifier, Qt::Key_Insert)}));
}

} // namespace
} // namespace orlith
