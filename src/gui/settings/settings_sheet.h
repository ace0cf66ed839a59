// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/settings/settings_sheet_values.h"

#include <QDialog>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace orlith {

class ISettingsStore;

/// What the main window does for the sheet once it closes with OK; either may be empty.
struct SettingsSheetOwner {
    /// Shows or hides the toolbar and then the status bar as the settings say.
    std::function<void()> applyBars;
    /// Repaints the whole outline list.
    std::function<void()> repaintOutline;
};

/// The Settings sheet: four pages over every general preference, OK and Cancel. All pages are
/// filled from the store when the sheet is built, so OK writes back the values of pages never
/// shown as they were read. The Startup File page cannot be left, nor the sheet closed with OK,
/// while its first choice has no file.
class CSettingsSheet : public QDialog {
    Q_OBJECT
public:
    CSettingsSheet(ISettingsStore& store, SettingsSheetOwner owner, QWidget* parent = nullptr);

    enum Page { kStartupTab = 0, kSavingTab = 1, kAppearanceTab = 2, kMiscTab = 3 };
    QTabWidget* Pages() const { return m_pPages; }
    /// The values as the controls hold them now.
    SettingsSheetValues Values() const;

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* CreateStartupPage(const SettingsSheetValues& values);
    QWidget* CreateSavingPage(const SettingsSheetValues& values);
    QWidget* CreateAppearancePage(const SettingsSheetValues& values);
    QWidget* CreateMiscPage(const SettingsSheetValues& values);
    void OnSpecifyFile();
    void OnPageChanged(int index);
    /// The leaving check of the Startup File page: false after the warning.
    bool CheckStartupPageLeavable();
    void EnableAutoSaveMinutes();
    StartupFile CheckedStartupChoice() const;

    ISettingsStore& m_store;
    SettingsSheetOwner m_owner;
    bool m_bHorizontalBefore = false;
    int m_nShownPage = kStartupTab;
    QTabWidget* m_pPages = nullptr;
    QRadioButton* m_pStartupRadios[3] = {};
    QPushButton* m_pSpecifyFile = nullptr;
    QPlainTextEdit* m_pStartupFileName = nullptr;
    QCheckBox* m_pAutoSave = nullptr;
    QSlider* m_pAutoSaveMinutes = nullptr;
    QLabel* m_pAutoSaveMinutesText = nullptr;
    QLabel* m_pMinutesLabel = nullptr;
    QCheckBox* m_pSaveBackup = nullptr;
    QCheckBox* m_pRememberArrangement = nullptr;
    QCheckBox* m_pSaveSizeAndPosition = nullptr;
    QRadioButton* m_pVertical = nullptr;
    QRadioButton* m_pHorizontal = nullptr;
    QCheckBox* m_pDrawGraphics = nullptr;
    QCheckBox* m_pDrawNestingLines = nullptr;
    QCheckBox* m_pShowToolbar = nullptr;
    QCheckBox* m_pShowStatusbar = nullptr;
    QCheckBox* m_pNumberOutline = nullptr;
    QSlider* m_pMRUFiles = nullptr;
    QLabel* m_pMRUFilesText = nullptr;
};

} // namespace orlith
