// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace orlith {

/// Shows the wait cursor while it lives; they nest, as Qt's override cursors do. The one place
/// the program sets the wait cursor.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

/// Shows the normal cursor while it lives when a command showing the wait cursor opens a dialog,
/// so the dialog is answered with the ordinary pointer; changes nothing when no override cursor
/// is shown.
class WaitCursorPause {
public:
    WaitCursorPause();
    ~WaitCursorPause();
    WaitCursorPause(const WaitCursorPause&) = delete;
    WaitCursorPause& operator=(const WaitCursorPause&) = delete;

private:
    bool m_bPaused;
};

} // namespace orlith
