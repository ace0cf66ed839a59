// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/output/outline_numbering.h"

#include <QString>
#include <QStringList>

#include "core/output/selected_export.h"

#include <optional>
#include <string>

class QWidget;

namespace orlith {

class CommandActions;
class COutlineView;
class CTextView;
class ISettingsStore;

/// How a new mail reaches the user's mail program: `xdg-email` given the subject and body as one
/// mailto: URL, or, without it, the same URL opened by the desktop (through `xdg-open`).
struct MailHandOff {
    enum class Kind { XdgEmail, MailtoUrl };
    Kind kind = Kind::XdgEmail;
    QString program; ///< the full path of xdg-email
};

/// Looks for a hand-off on the PATH; none when neither xdg-email nor xdg-open is there.
std::optional<MailHandOff> FindMailHandOff();

/// Export (32813) and Send (32807) of the outline view: the selected items as plain text into a
/// file, or into a new mail.
class OutputCommands {
public:
    OutputCommands(COutlineView& outline, CTextView& text, ISettingsStore& store, QWidget* window);

    void Register(CommandActions& commands);

    void Export();
    /// Writes the selected items to `path` in `format` (the export after its dialog). False when
    /// nothing was written: the selected-text question was cancelled, or the file failed (and was
    /// reported).
    bool ExportTo(const QString& path, ExportFormat format = ExportFormat::Text);
    void Send();

private:
    bool CanSend();

    COutlineView& m_outline;
    CTextView& m_text;
    ISettingsStore& m_store;
    QWidget* m_pWindow;
    COutlineNumbering m_numbering;   // the counters of the plain-text walk, reset by every walk
    bool m_bHandOffLookedUp = false; // the hand-off is looked up once, at the first enabled check
    std::optional<MailHandOff> m_handOff;
};

} // namespace orlith
