#pragma once

namespace orlith {

class CommandActions;
class COutlineSplitter;
class CTextView;
class CFontSetting;
class ISettingsStore;

/// The text pane's clipboard, undo, select-all and font commands. The clipboard and undo
/// commands are available only while the text pane is the active view, so from the outline pane
/// the same keys reach nothing.
class TextCommands {
public:
    TextCommands(CTextView& text, COutlineSplitter& splitter, ISettingsStore& store, CFontSetting& textFont);

    void Register(CommandActions& commands);

private:
    bool IsActiveView() const;
    bool IsPaneEnabled() const;
    bool HasSelection() const;

    CTextView& m_text;
    COutlineSplitter& m_splitter;
    ISettingsStore& m_store;
    CFontSetting& m_textFont;
};

} // namespace orlith
