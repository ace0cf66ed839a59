#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Orca says while the program is driven from the keyboard, checked against what it should say.

Runs the program on a copy of the sample outline under Orca (scripts/orca_speech.py: its own
Xvfb and D-Bus session, speech output off, Orca's debug log read) and checks each section of
the transcript. Exit status 0 when all hold, 1 with the failures listed, 77 (skipped) where
Orca or the tools it needs are not installed.

    orca_speech_check.py PROGRAM SAMPLE.orl
"""

import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import orca_speech  # noqa: E402

MAIN_WINDOW = "sample.orl - Orlith"

# Rows of the sample as opened (all collapsed): Welcome to Orlith, Projects, Notes.
STEPS = [
    "focus " + MAIN_WINDOW,
    "expect Welcome to Orlith",
    "settle",
    "mark open", "key Right", "expect expanded", "settle",
    "mark close", "key Left", "expect collapsed", "settle",
    "mark extend", "key shift+Down", "expect Projects", "settle",
    "mark last row", "key End", "expect Notes", "settle",
    "mark delete question", "key alt+Delete", "expect Confirm Delete", "settle",
    "mark back from the question", "key Escape", "focus " + MAIN_WINDOW, "expect Notes", "settle",
    "mark change title", "key F2", "expect Change Title", "settle",
    "mark back from change title", "key Escape", "focus " + MAIN_WINDOW, "expect Notes", "settle",
    "mark text pane", "key F6", "expect text", "settle",
    "mark outline again", "key F6", "expect Notes", "settle",
    "mark settings", "key alt+p", "key s", "expect Settings dialog", "settle",
    "mark into the page", "key Tab", "settle",
    "mark next page", "key ctrl+Tab", "expect Saving", "settle",
    "mark within the page", "key Tab", "settle",
]


def said(utterances, section):
    return [text for name, text in utterances if name == section]


def check(utterances):
    """The failures, as sentences; none when Orca said what it should."""
    failures = []

    def expect(section, condition, what):
        if not condition(said(utterances, section)):
            failures.append("%s: %s; Orca said %r" % (section, what, said(utterances, section)))

    def count(pattern, texts):
        return sum(1 for text in texts if re.search(pattern, text))

    expect("open", lambda t: count(r"^expanded\.?$", t) == 1, 'says "expanded" once')
    expect("close", lambda t: count(r"^collapsed\.?$", t) == 1, 'says "collapsed" once')
    expect("extend", lambda t: count(r"\bselected\b", t) == 1 and count(r"^Projects\b", t) == 1,
           'says the row it extends to once, and "selected"')
    expect("delete question", lambda t: count(r'Confirm Delete dialog.*Delete "Notes"\?', t) == 1,
           "reads the question with the dialog")
    expect("change title", lambda t: count(r"\bNotes?\b", t) == 1 and count(r"^Notes selected\.?$", t) == 1,
           'says the whole title once, selected: "Notes selected"')
    expect("text pane", lambda t: count(r"^Item text\.?$", t) == 1 and count(r"(?i)\btext text\b", t) == 0,
           'names the text pane once: "Item text"')
    for section in ("into the page", "next page", "within the page"):
        expect(section, lambda t: count(r"layered pane", t) == 0, 'never says "layered pane"')
    expect("into the page", lambda t: count(r"^Startup File\b", t) <= 1, "says the page's name at most once")
    expect("next page", lambda t: count(r"^Saving\b", t) == 1, "says the new page's name")
    expect("within the page", lambda t: count(r"panel", t) == 0, "says no page again within it")
    return failures


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    missing = orca_speech.missing_tools()
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        return orca_speech.SKIP
    program, sample = sys.argv[1:]
    with tempfile.TemporaryDirectory(prefix="orca-check-") as folder:
        outline = os.path.join(folder, "sample.orl")
        shutil.copyfile(sample, outline)
        failed, utterances = orca_speech.run_steps(STEPS, [program, outline])
    print(orca_speech.transcript(utterances))
    failures = ["a step never came about: " + step for step in failed] + check(utterances)
    for failure in failures:
        print("FAILED " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
