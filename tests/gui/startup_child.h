// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The test program run as a start-up of its own: the start-up tests start it with this switch
// first, so that several start-ups can race each other in real processes that report what they
// did on their standard output.

namespace orlith::test {

inline constexpr const char* kStartupChildSwitch = "--startup-child";

/// argv: the program, the switch, a mode, then the command line of the start-up. Prints "READY",
/// waits for a line on its standard input, then in mode "start" runs the start-up sequence and
/// prints "DIALOG" with the entries of the already-running dialog (and cancels it), then "ENDED"
/// or "STARTED"; mode "held" runs the start-up too, but prints "BOX" with the text of each message
/// box and answers it only when told "answer" (and does not watch for the dialog); mode "edit" runs the start-up, then
/// sorts the outline and types "typed" into the first row's text pane (not storing it) before "STARTED"; in mode
/// "check" it only looks for
/// other instances and prints "LOCKED" when it then holds the start-up lock, and keeps it until its standard input
/// ends.
int RunStartupChild(int argc, char** argv);

} // namespace orlith::test
