// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/text/url_opener.h"

namespace orlith {

class CommandActions;
class COutlineSplitter;
class CTextView;
class VisibleList;

/// Visit Web Site(s) and Dial Phone: the text pane's commands that hand part of its text to
/// the desktop.
class WebCommands {
public:
    /// `outline` is the outline pane's list of rows, whose selection Dial Phone checks.
    WebCommands(CTextView& text, COutlineSplitter& splitter, const VisibleList& outline);

    void Register(CommandActions& commands);

    /// Replaces the desktop opener of web addresses and of telephone links that no default
    /// handler takes (tests record what would be opened).
    void SetUrlOpener(IUrlOpener& opener) { m_pOpener = &opener; }

private:
    bool IsActiveView() const;
    void VisitWebSites();
    void DialPhone();

    CTextView& m_text;
    COutlineSplitter& m_splitter;
    const VisibleList& m_outline;
    DesktopUrlOpener m_desktopOpener;
    IUrlOpener* m_pOpener = &m_desktopOpener;
};

} // namespace orlith
