// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/text/web_commands.h"

#include "core/commands/command_ids.h"
#include "core/outline/visible_list.h"
#include "core/program_texts.h"
#include "core/text/pane_text.h"
#include "core/text/web_addresses.h"
#include "gui/common/command_actions.h"
#include "gui/common/message_box.h"
#include "gui/common/outline_splitter.h"
#include "gui/common/program_text.h"
#include "gui/text/phone_dialer.h"
#include "gui/text/text_view.h"
#include "gui/text/web_sites_dlg.h"

#include <vector>

namespace orlith {

namespace {
}

WebCommands::WebCommands(CTextView& text, COutlineSplitter& splitter, const VisibleList& outline)
    : m_text(text), m_splitter(splitter), m_outline(outline)
{
}

bool WebCommands::IsActiveView() const
{
    // Both commands' enabled rules depend on this, so they are off while another pane of the
    // splitter is active.
    return m_splitter.ActivePane() == Pane::Text;
}

void WebCommands::Register(CommandActions& commands)
{
    // The rules and handlers capture this object by pointer, so it must outlive their use by the
    // commands.
    commands.SetEnabledRule(
        ID_WEB_VISIT_SITES, [this] { return IsActiveView() && m_text.isEnabled() && !m_text.document()->isEmpty(); },
        RuleReads::TextPane);
    commands.SetHandler(ID_WEB_VISIT_SITES, [this] { VisitWebSites(); });
    commands.SetEnabledRule(
        ID_TEXT_DIAL_PHONE, [this] { return IsActiveView() && m_text.textCursor().hasSelection(); },
        RuleReads::TextPane);
    commands.SetHandler(ID_TEXT_DIAL_PHONE, [this] { DialPhone(); });
}

void WebCommands::VisitWebSites()
{
    // This reads the pane itself, so edits not yet stored in the item are searched too.
    std::string text = m_text.GetPlainText();
    std::vector<std::string> addresses;
    // This scan only decides between the message and the dialog; the dialog gets the text and
    // scans it again for its rows.
    FindWebAddresses(text, addresses);
    if (addresses.empty()) {
        MessageBox::Show(m_text.window(), ProgramText(texts::kNoWebAddresses), MessageIcon::Warning,
                         texts::kNoWebAddressesHelp);
        return;
    }
    CWebSitesDlg dialog(std::move(text), *m_pOpener, m_text.window());
    dialog.exec();
}

void WebCommands::DialPhone()
{
    // Edits go into the item first, even if a check below then ends the command without dialling.
    m_text.StoreText();
    // The number is the selection in the item's form: a selected line break is its CR LF pair.
    const std::string text = m_text.GetPlainText();
    const QTextCursor cursor = m_text.textCursor();
    // The cursor counts UTF-16 units with one per line break, while the text is UTF-8 with CR LF.
    // With "é", a line break and "5", selecting the "5" is 2 to 3 in the pane but bytes 4 to 5
    // here.
    const std::size_t start = ItemPositionFromPane(text, static_cast<std::size_t>(cursor.selectionStart()));
    const std::size_t end = ItemPositionFromPane(text, static_cast<std::size_t>(cursor.selectionEnd()));
    // Also keeps the unsigned subtraction below from wrapping around.
    if (end <= start)
        return;
    const std::string number = text.substr(start, end - start);
    if (m_outline.GetSelCount() != 1 || m_outline.SelectedItem() == nullptr)
        return;
    if (!DialWithDesktopHandler(number, *m_pOpener))
        MessageBox::Show(m_text.window(), ProgramText(texts::kCannotDialPhone), MessageIcon::Warning,
                         texts::kCannotDialPhoneHelp);
}

} // namespace orlith
