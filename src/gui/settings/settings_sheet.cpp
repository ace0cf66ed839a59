// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/settings/settings_sheet.h"

#include "core/help/help_topics.h"
#include "core/program_texts.h"
#include "core/settings/settings.h"
#include "gui/common/dialog_buttons.h"
#include "gui/common/dialog_keyboard.h"
#include "gui/common/message_box.h"
#include "gui/common/program_text.h"
#include "gui/common/tab_page_accessible.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace orlith {

namespace {

// Edits the program's settings on tabbed pages and writes them back on OK. The constructor reads
// the stored values once into a plain struct, the page builders fill their widgets from it, and
// Values collects them into such a struct again. The widgets' values reach the store only in
// accept, so Cancel drops them. The startup page is checked when its tab is left and again on OK.
// Once the sheet has closed, a small adapter lets the writing function show a notice and call back
// into the owner.
QString Text(const char* text)
{
    return ProgramText(text);
}

// The state is set before the caller can connect to the box, so opening the sheet triggers no
// toggled handler.
QCheckBox* NewCheckBox(const char* text, bool checked, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(Text(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

QSlider* NewSlider(int low, int high, int position, const char* name, QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    // Set before the position, which Qt then keeps inside the range: a stored 75 on a slider from
    // 1 to 60 shows as 60, and 60 is what OK writes.
    slider->setRange(low, high);
    slider->setValue(position);
    return slider;
}

// Takes its first text from the slider, which must therefore have its position already. The label
// is the connection's context object, so the connection ends with the label and the captured
// pointer is not used after that.
QLabel* NewValueText(QSlider* slider, const char* name, QWidget* parent)
{
    QLabel* text = MessageBox::CreateTextLabel(QString::fromStdString(SliderValueText(slider->value())), parent);
    text->setObjectName(QString::fromLatin1(name));
    QObject::connect(slider, &QSlider::valueChanged, text,
                     [text](int position) { text->setText(QString::fromStdString(SliderValueText(position))); });
    return text;
}

// Indexed by tab position, so the order must match the addTab calls in the constructor. Adding or
// moving a page means changing both.
constexpr int kPageHelp[] = {kStartupFilePage, kSavingPage, kAppearancePage, kMiscPage};

} // namespace

CSettingsSheet::CSettingsSheet(ISettingsStore& store, SettingsSheetOwner owner, QWidget* parent)
    : QDialog(parent), m_store(store), m_owner(std::move(owner))
{
    InstallTabPageAccessibility();
    setWindowTitle(Text(texts::kSettingsCaption));
    const Settings settings(m_store);
    // The notice after OK compares with what was stored before the sheet was shown.
    m_bHorizontalBefore = settings.Horizontal();
    // One reading serves all the pages, so they show a single state of the store.
    const SettingsSheetValues values = ReadSettingsSheetValues(settings);

    m_pPages = new QTabWidget(this);
    // The builders return pages without a parent; addTab takes ownership of them.
    m_pPages->addTab(CreateStartupPage(values), Text(texts::kStartupFilePageCaption));
    m_pPages->addTab(CreateSavingPage(values), Text(texts::kSavingPageCaption));
    m_pPages->addTab(CreateAppearancePage(values), Text(texts::kAppearancePageCaption));
    m_pPages->addTab(CreateMiscPage(values), Text(texts::kMiscPageCaption));
    m_pPages->setCurrentIndex(kStartupTab);
    // Connected only now because a tab widget also emits currentChanged when its first page is
    // added, and OnPageChanged would then run while the other pages do not exist yet.
    connect(m_pPages, &QTabWidget::currentChanged, this, &CSettingsSheet::OnPageChanged);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSettingsSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSettingsSheet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pPages);
    layout->addWidget(buttons);
    EnterRadioGroupsAtTheirChoice(this);
    FinishDialogButtons(this);
}

QWidget* CSettingsSheet::CreateStartupPage(const SettingsSheetValues& values)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const char* const radioTexts[] = {texts::kLoadNamedFile, texts::kLoadRecentFile, texts::kLoadNoFile};
    const char* const radioNames[] = {"radio1031", "radio1032", "radio1033"};
    auto* group = new QButtonGroup(page);
    // The position in the array carries the meaning: 0 is the named file, 1 the most recent file
    // and 2 no file. CheckedStartupChoice relies on the same order.
    for (int index = 0; index < 3; ++index) {
        m_pStartupRadios[index] = new QRadioButton(Text(radioTexts[index]), page);
        m_pStartupRadios[index]->setObjectName(QString::fromLatin1(radioNames[index]));
        group->addButton(m_pStartupRadios[index]);
    }
    // The enumeration counts from 1 and the array from 0, so the value 1 checks radio button 0 and
    // 3 checks radio button 2. The value has to be between 1 and 3.
    m_pStartupRadios[static_cast<int>(values.startupChoice) - 1]->setChecked(true);
    m_pStartupFileName = new QPlainTextEdit(page);
    m_pStartupFileName->setObjectName(QStringLiteral("edit1034"));
    // The user cannot type here; the name changes only through OnSpecifyFile.
    m_pStartupFileName->setReadOnly(true);
    m_pStartupFileName->setPlainText(QString::fromStdString(values.strStartupFileName));
    // The file name field is labelled by the choice above it.
    NameAfterLabel(m_pStartupFileName, Text(texts::kLoadNamedFile));
    m_pSpecifyFile = new QPushButton(Text(texts::kSpecifyFileButton), page);
    m_pSpecifyFile->setObjectName(QStringLiteral("button1028"));
    // Push buttons in a dialog are auto-default, and this one would take Enter from OK while it
    // has the focus.
    m_pSpecifyFile->setAutoDefault(false);
    connect(m_pSpecifyFile, &QPushButton::clicked, this, &CSettingsSheet::OnSpecifyFile);

    layout->addWidget(m_pStartupRadios[0]);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_pStartupFileName, 1);
    fileRow->addWidget(m_pSpecifyFile, 0, Qt::AlignTop);
    layout->addLayout(fileRow);
    layout->addWidget(m_pStartupRadios[1]);
    layout->addWidget(m_pStartupRadios[2]);
    layout->addStretch(1);
    // Tab goes down the page as it reads: the file's field and its button belong to the first
    // choice.
    QWidget::setTabOrder(m_pStartupRadios[0], m_pStartupFileName);
    // Each call places its second widget after its first, so the chain has to be built from the
    // top down.
    QWidget::setTabOrder(m_pStartupFileName, m_pSpecifyFile);
    QWidget::setTabOrder(m_pSpecifyFile, m_pStartupRadios[1]);
    QWidget::setTabOrder(m_pStartupRadios[1], m_pStartupRadios[2]);
    return page;
}

QWidget* CSettingsSheet::CreateSavingPage(const SettingsSheetValues& values)
{
    auto* page = new QWidget;
    m_pAutoSave = NewCheckBox(texts::kAutoSaveEvery, values.bAutoSave, "check1064", page);
    m_pAutoSaveMinutes = NewSlider(1, 60, values.nAutoSaveMinutes, "slider1065", page);
    m_pAutoSaveMinutesText = NewValueText(m_pAutoSaveMinutes, "text1066", page);
    // The word after the number takes the number's plural form ("1 minute", "15 minutes").
    m_pMinutesLabel = MessageBox::CreateTextLabel(ProgramText(texts::kMinutesLabel, m_pAutoSaveMinutes->value()), page);
    // The label is changed first because the slider's description is then read back from it. Going
    // from 1 to 2 minutes changes the word, and a description set earlier would keep the old form.
    connect(m_pAutoSaveMinutes, &QSlider::valueChanged, m_pMinutesLabel, [this](int minutes) {
        m_pMinutesLabel->setText(ProgramText(texts::kMinutesLabel, minutes));
        m_pAutoSaveMinutes->setAccessibleDescription(m_pMinutesLabel->text());
    });
    m_pMinutesLabel->setObjectName(QStringLiteral("text1067"));
    // The slider is the count of the check box's sentence, "every ... minutes".
    NameAfterLabel(m_pAutoSaveMinutes, Text(texts::kAutoSaveEvery));
    // The handler above runs only when the slider moves, so the opening value needs its
    // description set here.
    m_pAutoSaveMinutes->setAccessibleDescription(m_pMinutesLabel->text());
    m_pSaveBackup = NewCheckBox(texts::kSaveBackupCheck, values.bSaveBackup, "check1036", page);
    connect(m_pAutoSave, &QCheckBox::toggled, this, &CSettingsSheet::EnableAutoSaveMinutes);
    // The box was checked before the connection was made, so the opening state has to be applied
    // by a direct call.
    EnableAutoSaveMinutes();

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_pAutoSave);
    auto* minutesRow = new QHBoxLayout;
    minutesRow->addWidget(m_pAutoSaveMinutes, 1);
    minutesRow->addWidget(m_pAutoSaveMinutesText);
    minutesRow->addWidget(m_pMinutesLabel);
    layout->addLayout(minutesRow);
    layout->addWidget(m_pSaveBackup);
    layout->addStretch(1);
    return page;
}

QWidget* CSettingsSheet::CreateAppearancePage(const SettingsSheetValues& values)
{
    auto* page = new QWidget;
    m_pRememberArrangement = NewCheckBox(texts::kRememberArrangementCheck, values.bRememberOutlineArrangement,
                                         "check1074", page);
    m_pSaveSizeAndPosition = NewCheckBox(texts::kRememberPlacementCheck, values.bSaveSizeAndPosition, "check1039",
                                         page);
    m_pVertical = new QRadioButton(Text(texts::kVerticalRadio), page);
    m_pVertical->setObjectName(QStringLiteral("radio1041"));
    m_pHorizontal = new QRadioButton(Text(texts::kHorizontalRadio), page);
    m_pHorizontal->setObjectName(QStringLiteral("radio1040"));
    // An orientation of 1 checks the horizontal button and any other value the vertical one. The
    // group keeps exactly one of them checked, so Values can read the horizontal button alone.
    auto* orientation = new QButtonGroup(page);
    orientation->addButton(m_pVertical);
    orientation->addButton(m_pHorizontal);
    (values.nOrientation == 1 ? m_pHorizontal : m_pVertical)->setChecked(true);
    m_pDrawGraphics = NewCheckBox(texts::kDrawGraphicsCheck, values.bDrawOutlineGraphics, "check1068", page);
    m_pDrawNestingLines = NewCheckBox(texts::kDrawNestingLinesCheck, values.bDrawNestingLines, "check1069", page);
    m_pShowToolbar = NewCheckBox(texts::kDisplayToolbarCheck, values.bShowToolbar, "check1080", page);
    m_pShowStatusbar = NewCheckBox(texts::kDisplayStatusBarCheck, values.bShowStatusbar, "check1081", page);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_pRememberArrangement);
    layout->addWidget(m_pSaveSizeAndPosition);
    layout->addWidget(MessageBox::CreateTextLabel(Text(texts::kSplitterOrientationLabel), page));
    auto* orientationRow = new QHBoxLayout;
    orientationRow->addWidget(m_pVertical);
    orientationRow->addWidget(m_pHorizontal);
    orientationRow->addStretch(1);
    layout->addLayout(orientationRow);
    layout->addWidget(m_pDrawGraphics);
    layout->addWidget(m_pDrawNestingLines);
    layout->addWidget(m_pShowToolbar);
    layout->addWidget(m_pShowStatusbar);
    layout->addStretch(1);
    return page;
}

QWidget* CSettingsSheet::CreateMiscPage(const SettingsSheetValues& values)
{
    auto* page = new QWidget;
    m_pNumberOutline = NewCheckBox(texts::kNumberOutlineCheck, values.bNumberOutline, "check1061", page);
    // The slider starts at 0, so the user can ask for no recent files, and its upper end is the
    // limit the settings class defines.
    m_pMRUFiles = NewSlider(0, Settings::kMaxMRUFiles, values.nMRUFiles, "slider1078", page);
    m_pMRUFilesText = NewValueText(m_pMRUFiles, "text1079", page);
    // The label's mnemonic moves to the slider; its text is a program text, shown plain apart
    // from the mnemonic.
    auto* displayUpTo = new QLabel(Text(texts::kDisplayUpToLabel), page);
    displayUpTo->setTextFormat(Qt::PlainText);
    displayUpTo->setBuddy(m_pMRUFiles);
    QLabel* explanation = MessageBox::CreateTextLabel(Text(texts::kRecentFilesExplanation), page);
    explanation->setObjectName(QStringLiteral("text1067"));
    explanation->setWordWrap(true);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_pNumberOutline);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(displayUpTo);
    countRow->addWidget(m_pMRUFiles, 1);
    countRow->addWidget(m_pMRUFilesText);
    layout->addLayout(countRow);
    layout->addWidget(explanation);
    layout->addStretch(1);
    return page;
}

// A disabled slider keeps its position, so the minutes are still written on OK and are there when
// automatic saving is turned on again.
void CSettingsSheet::EnableAutoSaveMinutes()
{
    const bool on = m_pAutoSave->isChecked();
    m_pAutoSaveMinutes->setEnabled(on);
    m_pAutoSaveMinutesText->setEnabled(on);
    m_pMinutesLabel->setEnabled(on);
}

void CSettingsSheet::OnSpecifyFile()
{
    QFileDialog dialog(m_pPages->widget(kStartupTab), Text(texts::kSelectOrlithFileTitle));
    dialog.setObjectName(QStringLiteral("selectOrlithFile"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(Text(texts::kOrlithFilter));
    dialog.setDefaultSuffix(QStringLiteral("orl"));
    // Cancelling leaves both the file name and the startup choice as they were.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_pStartupFileName->setPlainText(dialog.selectedFiles().constFirst());
    // Picking a file also picks the choice that uses it; the button group clears the other one.
    m_pStartupRadios[0]->setChecked(true);
}

StartupFile CSettingsSheet::CheckedStartupChoice() const
{
    if (m_pStartupRadios[0]->isChecked())
        return StartupFile::NamedFile;
    if (m_pStartupRadios[1]->isChecked())
        return StartupFile::MostRecentFile;
    // Also the answer if no radio button is checked.
    return StartupFile::NewDocument;
}

// Reads the controls of all the pages, whether or not they were shown or are enabled. The struct
// starts from its own defaults, not from the stored values, so a field added to it needs a line
// here or OK would write the default.
SettingsSheetValues CSettingsSheet::Values() const
{
    SettingsSheetValues values;
    values.startupChoice = CheckedStartupChoice();
    values.strStartupFileName = m_pStartupFileName->toPlainText().toStdString();
    values.bAutoSave = m_pAutoSave->isChecked();
    values.nAutoSaveMinutes = m_pAutoSaveMinutes->value();
    values.bSaveBackup = m_pSaveBackup->isChecked();
    values.bRememberOutlineArrangement = m_pRememberArrangement->isChecked();
    values.bSaveSizeAndPosition = m_pSaveSizeAndPosition->isChecked();
    values.nOrientation = m_pHorizontal->isChecked() ? 1 : 0;
    values.bDrawOutlineGraphics = m_pDrawGraphics->isChecked();
    values.bDrawNestingLines = m_pDrawNestingLines->isChecked();
    values.bShowToolbar = m_pShowToolbar->isChecked();
    values.bShowStatusbar = m_pShowStatusbar->isChecked();
    values.bNumberOutline = m_pNumberOutline->isChecked();
    values.nMRUFiles = m_pMRUFiles->value();
    return values;
}

// Returns true without side effects when the startup choice and file name pass the check.
// Otherwise it brings the startup page to the front, explains what is missing and returns false,
// and the caller must stop what it was doing.
bool CSettingsSheet::CheckStartupPageLeavable()
{
    if (CheckStartupPage(CheckedStartupChoice(), m_pStartupFileName->toPlainText().toStdString()) ==
        StartupPageCheck::Ok)
        return true;
    if (m_pPages->currentIndex() != kStartupTab) {
        // Keeps the switch back from calling OnPageChanged again. The page still changes, as only
        // the tab widget's own signals are held back.
        const QSignalBlocker blocker(m_pPages);
        m_pPages->setCurrentIndex(kStartupTab);
    }
    // Set directly, because the blocked signal would otherwise have kept it up to date.
    m_nShownPage = kStartupTab;
    // Shown after the switch, so the message appears with the page it speaks of behind it, and the
    // focus then goes to the button that supplies the file.
    MessageBox::Show(this, Text(texts::kSpecifyStartupFile), MessageIcon::Warning, kHelpSpecifyStartupFile);
    m_pSpecifyFile->setFocus(Qt::OtherFocusReason);
    return false;
}

// The signal gives only the new index, so m_nShownPage remembers which page is being left. Moves
// between two other pages need no check.
void CSettingsSheet::OnPageChanged(int index)
{
    // The tab has already changed: a refused leave goes back to the Startup File page.
    if (m_nShownPage == kStartupTab && index != kStartupTab && !CheckStartupPageLeavable())
        return;
    // Not reached after a refusal, so the startup page stays recorded as the one shown and the
    // next attempt to leave it is checked again.
    m_nShownPage = index;
}

void CSettingsSheet::accept()
{
    // The Startup File page cannot be left while invalid, so checking it on OK covers every page.
    if (!CheckStartupPageLeavable())
        return;
    // Gathered before the sheet closes, and only once the startup page has passed.
    const SettingsSheetValues values = Values();
    // Closes the sheet before anything is written, so the notice and the repainting happen over
    // the main window.
    QDialog::accept();

    // Adapts the owner's callbacks to the interface the writing function expects, which keeps
    // message boxes and widgets out of that function. The object lives only for the call below, so
    // holding the owner by reference is enough.
    class Frame final : public ISettingsSheetFrame {
    public:
        Frame(QWidget* parent, const SettingsSheetOwner& owner) : m_pParent(parent), m_owner(owner) {}
        void ShowOrientationNotice() override
        {
            MessageBox::Show(m_pParent, Text(texts::kOrientationNextRun), MessageIcon::Information,
                             kHelpOrientationNextRun);
        }
        void ApplyBars() override
        {
            // The owner may leave a callback empty, and calling an empty std::function would
            // throw.
            if (m_owner.applyBars)
                m_owner.applyBars();
        }
        void RepaintOutline() override
        {
            if (m_owner.repaintOutline)
                m_owner.repaintOutline();
        }

    private:
        QWidget* m_pParent;
        const SettingsSheetOwner& m_owner;
    };
    // The parent is used for the notice because the sheet itself is already hidden.
    Frame frame(parentWidget(), m_owner);
    Settings settings(m_store);
    // The earlier orientation is passed in because it was read at opening; after the write the
    // store no longer holds it.
    WriteSettingsSheetValues(settings, values, m_bHorizontalBefore, frame);
}

void CSettingsSheet::keyPressEvent(QKeyEvent* event)
{
    // F1 opens the help of the page in front. With a modifier key held, the event goes on to the
    // base class like any other key.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        MessageBox::OpenHelp(kPageHelp[m_pPages->currentIndex()]);
        return;
    }
    // QDialog handles Escape and Enter here, so leaving this out would stop them from closing the
    // sheet.
    QDialog::keyPressEvent(event);
}

} // namespace orlith
