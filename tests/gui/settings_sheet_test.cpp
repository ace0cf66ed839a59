// SPDX-License-Identifier: GPL-3.0-or-later
// The Settings sheet opened from its command in a real window: values of pages never shown
// written back, the auto-save controls, the sliders and their texts, the start-up warning that
// keeps the sheet open, the orientation notice and the bars applied at once.
#include "gui/settings/settings_sheet.h"

#include "core/commands/command_ids.h"
#include "core/program_texts.h"
#include "core/settings/memory_settings_store.h"
#include "core/settings/setting_names.h"
#include "core/settings/settings.h"
#include "gui/app/main_frame.h"
#include "gui/app/main_status_bar.h"
#include "gui/common/command_actions.h"
#include "shown_window.h"
#include "when_modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orlith {
namespace {

using namespace setting_names;

// Closes every message box that comes up while it lives and keeps their texts, so a test can
// also see that none came.
class MessageRecorder {
public:
    // The timer ticks inside the event loop that a modal box runs, so a box is answered while the
    // code that brought it up is still waiting. The recorder must therefore be made before the
    // step that may open a box.
    MessageRecorder()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The cast gives null when no modal widget is up and also for other kinds, so the
            // sheet and the file dialog are left open; a box is closed as soon as its text is
            // kept.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                m_texts.push_back(box->text());
                box->accept();
            }
        });
        m_timer.start();
    }
    const QStringList& Texts() const { return m_texts; }

private:
    QTimer m_timer;
    QStringList m_texts;
};

// Searches all levels below `parent` and takes the first widget of that type and object name, so
// pass a single page where a name occurs twice. EXPECT is used because an ASSERT cannot stand in a
// function that returns a value.
template <typename T>
T* Child(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// click() runs the connected code before it returns, including any message box it opens, so the
// caller can look at the sheet right afterwards to see whether it closed.
void PressOk(CSettingsSheet* sheet)
{
    sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

void PressCancel(CSettingsSheet* sheet)
{
    sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
}

// The store is declared before the frame that is given it, so it outlives the frame. Tests write
// settings into it after the window is up, and the sheet has to read them when it opens.
class CSettingsSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = std::make_unique<CMainFrame>(m_store);
        ASSERT_NO_FATAL_FAILURE(ShowForTest(*m_pFrame));
    }
    void TearDown() override
    {
        m_pFrame->Document().SetModifiedFlag(false);
        m_pFrame.reset();
    }
    // Opens the sheet through its command; `use` works the sheet and closes it.
    void RunSheet(std::function<void(CSettingsSheet*)> use)
    {
        // Without this flag a command that opened no sheet would pass, as the checks inside `use`
        // would simply not run.
        bool bUsed = false;
        // The handler is set up first because Run comes back only after the sheet is closed, which
        // is also why capturing the locals by reference holds.
        WhenModal<CSettingsSheet>([&](CSettingsSheet* sheet) {
            bUsed = true;
            use(sheet);
        });
        m_pFrame->Commands().Run(ID_OPTIONS_SETTINGS);
        EXPECT_TRUE(bUsed);
    }
    // The default of -99 is a value no test expects, so an entry that was never written cannot
    // pass for a stored 0 or 1.
    int Stored(const char* section, const char* name) { return m_store.GetProfileInt(section, name, -99); }

    MemorySettingsStore m_store;
    std::unique_ptr<CMainFrame> m_pFrame;
};

// The sheet must fill the controls of every page when it opens, not when a page is first shown, or
// OK would write unfilled controls over the stored values.
TEST_F(CSettingsSheetTest, OkAtOnceWritesEveryValueBackAsReadAlthoughOnlyTheFirstPageWasShown)
{
    m_store.WriteProfileInt(kSettingsSection, kAutoSaveMinutes, 90);
    m_store.WriteProfileInt(kSettingsSection, kMRUFiles, 7);
    m_store.WriteProfileInt(kSettingsSection, kSaveBackup, 1);
    m_store.WriteProfileInt(kSettingsSection, kNumberOutline, 1);
    m_store.WriteProfileInt(kSettingsSection, kRadioButton, 2);
    m_store.WriteProfileString(kSettingsSection, kStartupFileName, "/notes/plans.orl");
    RunSheet([](CSettingsSheet* sheet) {
        EXPECT_EQ(sheet->windowTitle(), QString::fromUtf8(texts::kSettingsCaption));
        ASSERT_EQ(sheet->Pages()->count(), 4);
        EXPECT_EQ(sheet->Pages()->tabText(3), QString::fromUtf8(texts::kMiscPageCaption));
        EXPECT_EQ(sheet->Pages()->currentIndex(), CSettingsSheet::kStartupTab);
        // A stored 90 reads as 15 on the slider of the page never shown.
        EXPECT_EQ(Child<QSlider>(sheet, "slider1065")->value(), 15);
        EXPECT_EQ(Child<QLabel>(sheet, "text1066")->text(), QStringLiteral("15"));
        EXPECT_EQ(Child<QLabel>(sheet, "text1079")->text(), QStringLiteral("7"));
        EXPECT_TRUE(Child<QRadioButton>(sheet, "radio1032")->isChecked());
        EXPECT_EQ(sheet->findChild<QDialogButtonBox*>()->buttons().size(), 2);
        PressOk(sheet);
    });
    EXPECT_EQ(Stored(kSettingsSection, kAutoSaveMinutes), 15);
    EXPECT_EQ(Stored(kSettingsSection, kMRUFiles), 7);
    EXPECT_EQ(Stored(kSettingsSection, kSaveBackup), 1);
    EXPECT_EQ(Stored(kSettingsSection, kNumberOutline), 1);
    EXPECT_EQ(Stored(kSettingsSection, kRadioButton), 2);
    EXPECT_EQ(Settings(m_store).StartupFileName(), "/notes/plans.orl");
    // The test never wrote these names, so it asks only whether they are there now: OK stores
    // untouched settings too, whatever their default values are.
    for (const char* name : {kAutoSave, kDrawNestingLines, kDrawOutlineGraphics, kSaveSizeAndPosition,
                             kRememberOutlineArrangement, kShowToolbar, kShowStatusbar})
        EXPECT_TRUE(m_store.Contains(kSettingsSection, name)) << name;
    EXPECT_TRUE(m_store.Contains(kSizeAndPositionSection, kHorizontal));
}

TEST_F(CSettingsSheetTest, AutoSaveOffDisablesTheSliderItsValueAndMinutesUntilTurnedOn)
{
    // Starting from off means the single click below turns auto-save on, so one run sees the
    // dependents in both states.
    m_store.WriteProfileInt(kSettingsSection, kAutoSave, 0);
    RunSheet([](CSettingsSheet* sheet) {
        sheet->Pages()->setCurrentIndex(CSettingsSheet::kSavingTab);
        auto* autoSave = Child<QCheckBox>(sheet, "check1064");
        const char* const dependents[] = {"slider1065", "text1066", "text1067"};
        // The Misc page's explanation carries the same id as "minutes": look on this page only.
        QWidget* page = sheet->Pages()->widget(CSettingsSheet::kSavingTab);
        for (const char* name : dependents)
            EXPECT_FALSE(Child<QWidget>(page, name)->isEnabled()) << name;
        autoSave->click();
        for (const char* name : dependents)
            EXPECT_TRUE(Child<QWidget>(page, name)->isEnabled()) << name;
        PressOk(sheet);
    });
    EXPECT_EQ(Stored(kSettingsSection, kAutoSave), 1);
}

TEST_F(CSettingsSheetTest, TheSliderTextsFollowTheSlidersAndARecentFileCountOfZeroIsStored)
{
    m_store.WriteProfileInt(kSettingsSection, kAutoSave, 1);
    RunSheet([](CSettingsSheet* sheet) {
        sheet->Pages()->setCurrentIndex(CSettingsSheet::kSavingTab);
        auto* minutes = Child<QSlider>(sheet, "slider1065");
        EXPECT_EQ(minutes->minimum(), 1);
        EXPECT_EQ(minutes->maximum(), 60);
        // The keys go to the slider itself: End takes it to its maximum, here 60, and Home further
        // down takes the other one to its minimum, 0.
        minutes->setFocus();
        QTest::keyClick(minutes, Qt::Key_End);
        EXPECT_EQ(Child<QLabel>(sheet, "text1066")->text(), QStringLiteral("60"));
        sheet->Pages()->setCurrentIndex(CSettingsSheet::kMiscTab);
        auto* count = Child<QSlider>(sheet, "slider1078");
        EXPECT_EQ(count->minimum(), 0);
        EXPECT_EQ(count->maximum(), 16);
        count->setFocus();
        QTest::keyClick(count, Qt::Key_Home);
        EXPECT_EQ(Child<QLabel>(sheet, "text1079")->text(), QStringLiteral("0"));
        PressOk(sheet);
    });
    EXPECT_EQ(Stored(kSettingsSection, kAutoSaveMinutes), 60);
    // Zero is a real count, not a missing value: Stored would give -99 for an absent entry, and
    // the reader below must not swap the 0 for a default.
    EXPECT_EQ(Stored(kSettingsSection, kMRUFiles), 0);
    EXPECT_EQ(Settings(m_store).MRUFiles(), 0);
}

TEST_F(CSettingsSheetTest, TheOrientationNoticeComesForOneSwitchAndNotForASwitchAndBack)
{
    // Two switches click radio1040 and then radio1041, which ends at the stored 0 and needs no
    // notice; one switch stops at radio1040, which is stored as 1 and brings the notice once.
    const struct {
        const char* what;
        int nSwitches;
        int nNotices;
    } cases[] = {{"switched and back", 2, 0}, {"switched once", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_store.WriteProfileInt(kSizeAndPositionSection, kHorizontal, 0);
        const MessageRecorder messages;
        RunSheet([&c](CSettingsSheet* sheet) {
            sheet->Pages()->setCurrentIndex(CSettingsSheet::kAppearanceTab);
            const char* const radios[] = {"radio1040", "radio1041"};
            for (int index = 0; index < c.nSwitches; ++index)
                Child<QRadioButton>(sheet, radios[index % 2])->click();
            PressOk(sheet);
        });
        ASSERT_EQ(messages.Texts().size(), c.nNotices);
        if (c.nNotices == 1) {
            EXPECT_EQ(messages.Texts().constFirst(), QString::fromUtf8(texts::kOrientationNextRun));
        }
        EXPECT_EQ(Stored(kSizeAndPositionSection, kHorizontal), c.nSwitches % 2);
    }
}

TEST_F(CSettingsSheetTest, TheNamedFileChoiceWithoutAFileWarnsAndKeepsTheSheetUntilAFileIsSpecified)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("plans.orl"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    m_store.WriteProfileInt(kSettingsSection, kRadioButton, 3);
    const MessageRecorder messages;
    RunSheet([&](CSettingsSheet* sheet) {
        auto* named = Child<QRadioButton>(sheet, "radio1031");
        named->click();
        // The box opened by this click is accepted by the recorder, so PressOk returns with the
        // text already kept. The sheet must still be open, since the named file was chosen and
        // none given.
        PressOk(sheet);
        EXPECT_TRUE(sheet->isVisible());
        ASSERT_EQ(messages.Texts().size(), 1);
        EXPECT_EQ(messages.Texts().constFirst(), QString::fromUtf8(texts::kSpecifyStartupFile));
        auto* specify = Child<QPushButton>(sheet, "button1028");
        EXPECT_EQ(sheet->focusWidget(), specify);
        // Nor can another page be shown.
        sheet->Pages()->setCurrentIndex(CSettingsSheet::kMiscTab);
        EXPECT_EQ(sheet->Pages()->currentIndex(), CSettingsSheet::kStartupTab);
        EXPECT_EQ(messages.Texts().size(), 2);

        // Specify File fills the name and checks the first choice again.
        Child<QRadioButton>(sheet, "radio1033")->click();
        // Set up before the button is clicked, because the click does not return until the file
        // dialog is closed. The recorder ignores this dialog, which is no message box.
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(texts::kSelectOrlithFileTitle));
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own accept is protected
        });
        specify->click();
        EXPECT_EQ(Child<QPlainTextEdit>(sheet, "edit1034")->toPlainText(), path);
        // radio1033 was clicked just before, so the named choice can be checked here only because
        // accepting a file turned it back on.
        EXPECT_TRUE(named->isChecked());
        PressOk(sheet);
        EXPECT_FALSE(sheet->isVisible());
    });
    EXPECT_EQ(messages.Texts().size(), 2);
    EXPECT_EQ(Stored(kSettingsSection, kRadioButton), 1);
    EXPECT_EQ(QString::fromStdString(Settings(m_store).StartupFileName()), path);
}

TEST_F(CSettingsSheetTest, TheToolbarTurnedOffHidesOnOkAndCancelLeavesEverythingAsItWas)
{
    ASSERT_TRUE(m_pFrame->ToolBar()->isVisible());
    RunSheet([](CSettingsSheet* sheet) {
        sheet->Pages()->setCurrentIndex(CSettingsSheet::kAppearanceTab);
        Child<QCheckBox>(sheet, "check1080")->click();
        PressOk(sheet);
    });
    EXPECT_FALSE(m_pFrame->ToolBar()->isVisible());
    EXPECT_EQ(Stored(kSettingsSection, kShowToolbar), 0);

    // Counted after the first OK has stored its values, so an entry added by the cancelled sheet
    // would show as a larger size. The size says nothing of changed values, which are compared one
    // by one.
    const std::size_t nStored = m_store.Size();
    RunSheet([](CSettingsSheet* sheet) {
        sheet->Pages()->setCurrentIndex(CSettingsSheet::kAppearanceTab);
        // Both boxes are flipped, so a Cancel that applied anything would hide the status bar or
        // bring the toolbar back.
        Child<QCheckBox>(sheet, "check1081")->click();
        Child<QCheckBox>(sheet, "check1080")->click();
        PressCancel(sheet);
    });
    EXPECT_TRUE(m_pFrame->MainStatusBar().isVisible());
    EXPECT_FALSE(m_pFrame->ToolBar()->isVisible());
    EXPECT_EQ(Stored(kSettingsSection, kShowToolbar), 0);
    EXPECT_EQ(Stored(kSettingsSection, kShowStatusbar), 1);
    EXPECT_EQ(m_store.Size(), nStored);
}

} // namespace
} // namespace orlith
