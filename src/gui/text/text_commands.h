// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/text/find_replace_dlg.h"

#include <QPointer>

#include <functional>
#include <string>

class QDate;
class QLocale;
class QTime;

namespace orlith {

class CommandActions;
class COutlineSplitter;
class CTextView;
class CFontSetting;
class ISettingsStore;

/// The text pane's clipboard, undo, select-all, find and replace, insert and font commands. The clipboard and undo
/// commands are available only while the text pane is the active view, so from the outline pane
/// the same keys reach nothing.
class TextCommands {
public:
    /// `post` runs a command after the current one (the main window's PostCommand).
    TextCommands(CTextView& text, COutlineSplitter& splitter, ISettingsStore& store, CFontSetting& textFont,
                 std::function<void(int)> post);

    void Register(CommandActions& commands);

    /// The date and time texts Insert Date and Insert Time put in: the short date, and the
    /// short time with any seconds left out.
    static std::string FormatDate(const QLocale& locale, const QDate& date);
    static std::string FormatTime(const QLocale& locale, const QTime& time);

    /// The Find and Replace dialog, once Find or Replace opened it.
    CFindReplaceDlg* FindReplaceDialog() const { return m_pFindDlg; }

private:
    bool IsActiveView() const;
    bool IsPaneEnabled() const;
    bool HasSelection() const;
    bool HasText() const;
    void OpenFindDialog(CFindReplaceDlg::Mode mode);
    void InsertText(const std::string& text);
    void InsertTextFile();

    CTextView& m_text;
    COutlineSplitter& m_splitter;
    ISettingsStore& m_store;
    CFontSetting& m_textFont;
    std::function<void(int)> m_post;
    QPointer<CFindReplaceDlg> m_pFindDlg;
};

} // namespace orlith
