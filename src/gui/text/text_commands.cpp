#include "gui/text/text_commands.h"

#include "core/commands/command_ids.h"
#include "core/settings/font_setting.h"
#include "gui/common/command_actions.h"
#include "gui/common/font_chooser.h"
#include "gui/common/outline_splitter.h"
#include "gui/text/text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

namespace orlith {

namespace {
constexpr int kTextPane = 1;
}

TextCommands::TextCommands(CTextView& text, COutlineSplitter& splitter, ISettingsStore& store, CFontSetting& textFont)
    : m_text(text), m_splitter(splitter), m_store(store), m_textFont(textFont)
{
}

bool TextCommands::IsActiveView() const
{
    return m_splitter.ActivePane() == kTextPane;
}

bool TextCommands::IsPaneEnabled() const
{
    return IsActiveView() && m_text.isEnabled();
}

bool TextCommands::HasSelection() const
{
    return IsPaneEnabled() && m_text.textCursor().hasSelection();
}

void TextCommands::Register(CommandActions& commands)
{
    commands.SetEnabledRule(ID_EDIT_UNDO, [this] { return IsActiveView() && m_text.document()->isUndoAvailable(); });
    commands.SetHandler(ID_EDIT_UNDO, [this] { m_text.undo(); });
    commands.SetEnabledRule(ID_EDIT_CUT, [this] { return HasSelection() && !m_text.isReadOnly(); });
    commands.SetHandler(ID_EDIT_CUT, [this] { m_text.cut(); });
    commands.SetEnabledRule(ID_EDIT_COPY, [this] { return HasSelection(); });
    commands.SetHandler(ID_EDIT_COPY, [this] { m_text.copy(); });
    commands.SetEnabledRule(ID_EDIT_PASTE, [this] {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return IsPaneEnabled() && data && !data->formats().isEmpty();
    });
    commands.SetHandler(ID_EDIT_PASTE, [this] { m_text.paste(); });
    commands.SetEnabledRule(ID_TEXT_SELECT_ALL, [this] { return IsPaneEnabled() && !m_text.document()->isEmpty(); });
    commands.SetHandler(ID_TEXT_SELECT_ALL, [this] { m_text.selectAll(); });
    commands.SetEnabledRule(ID_TEXT_SET_FONT, [] { return true; });
    commands.SetHandler(ID_TEXT_SET_FONT, [this] {
        if (ChooseFont(m_text.window(), m_textFont, m_store))
            m_text.ApplyTextFont();
    });
}

} // namespace orlith
