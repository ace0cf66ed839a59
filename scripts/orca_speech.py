#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a program under the Orca screen reader, headless, and records what Orca would say.

Everything runs in a D-Bus session of its own (dbus-run-session) with the AT-SPI bus launcher,
on an X display (one given by --display, else a new Xvfb), with Qt's accessibility switched on
(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1). Orca runs from a copy of its launcher that switches speech
output off, since speech-dispatcher under Xvfb can hold back Orca's first words, and that opens
Orca's debug log line-buffered, so nothing is lost when Orca is ended. Every utterance is a
"SPEECH OUTPUT:" line of that log.

Steps, one a line in a steps file (or given to run_steps() by a check):
    focus TITLE    give the keyboard focus to the window whose title matches TITLE (a regular
                   expression), once it is there: Xvfb has no window manager to do it
    key KEYS       xdotool key KEYS (for example "alt+Delete", "shift+Down")
    type TEXT      xdotool type TEXT
    expect REGEX   wait until Orca says something matching REGEX (after the last step's start)
    settle         wait until Orca's log has been quiet for a moment
    mark NAME      start a new section of the transcript, called NAME

Prints the transcript: each section's name, then what Orca said in it, one utterance a line.
Exit status 0 on success, 1 when a step failed (an utterance expected never came; the steps go
on past it), 77 when Orca, xdotool,
Xvfb or dbus-run-session are not installed.

    scripts/orca_speech.py [--display :N] [--log FILE] STEPS -- PROGRAM [ARGS...]
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
NEEDED = ("orca", "xdotool", "Xvfb", "dbus-run-session", "dbus-send")
BUS_LAUNCHER_PATHS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")
# "SPEECH OUTPUT: 'text'", then the voice it is said in, if any.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(\{.*\})?\s*$")
# How long Orca's log must stay unchanged to count as quiet, and the longest wait for anything.
QUIET_SECONDS = 1.5
TIMEOUT_SECONDS = 30.0


def missing_tools():
    missing = [tool for tool in NEEDED if not shutil.which(tool)]
    if not bus_launcher():
        missing.append("at-spi-bus-launcher")
    return missing


def bus_launcher():
    return next((path for path in BUS_LAUNCHER_PATHS if os.access(path, os.X_OK)), None)


def silent_orca_launcher(folder):
    """A copy of Orca's launcher whose speech start-up does nothing and whose log is line-buffered.

    Returns the command that runs it."""
    with open(shutil.which("orca"), encoding="utf-8") as source:
        launcher = source.read()
    buffered = "debug.debugFile = open(args.debug_file, 'w', buffering=1)"
    launcher, opened = re.subn(r"debug\.debugFile = open\(args\.debug_file, 'w'\)", buffered, launcher)
    speechless = "from orca import speech\n    speech.init = lambda: None\n    return orca.main()"
    launcher, started = re.subn(r"return orca\.main\(\)", speechless, launcher)
    # This Orca has a D-Bus session of its own: any other Orca of the user is no concern of it.
    launcher, alone = re.subn(r"if otherOrcas\(\):", "if False:", launcher)
    if opened != 1 or started != 1 or alone != 1:
        raise RuntimeError("this Orca's launcher has an unknown shape")
    path = os.path.join(folder, "orca")
    with open(path, "w", encoding="utf-8") as copy:
        copy.write(launcher)
    # Orca's own Python, which has its modules (pyatspi, gi), whatever python3 is first on the PATH.
    interpreter = launcher.split("\n", 1)[0][2:].strip() if launcher.startswith("#!") else sys.executable
    return [interpreter, path]


class OrcaLog:
    """Orca's debug log, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.utterances = []  # (section, text)
        self.section = ""
        self._offset = 0
        self._pending = ""

    def poll(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                log.seek(self._offset)
                chunk = log.read()
                self._offset = log.tell()
        except FileNotFoundError:
            return False
        if not chunk:
            return False
        self._pending += chunk
        *lines, self._pending = self._pending.split("\n")
        for line in lines:
            match = SPEECH.search(line)
            if match:
                self.utterances.append((self.section, match.group(1)))
        return True

    def wait_for(self, predicate, timeout=TIMEOUT_SECONDS):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.poll()
            if predicate():
                return True
            time.sleep(0.05)
        self.poll()
        return predicate()

    def expect(self, pattern, since):
        regex = re.compile(pattern)
        return self.wait_for(lambda: any(regex.search(text) for _, text in self.utterances[since:]))

    def settle(self):
        """Waits until nothing has been written to the log for QUIET_SECONDS."""
        quiet_since = time.monotonic()
        deadline = quiet_since + TIMEOUT_SECONDS
        while time.monotonic() < deadline:
            if self.poll():
                quiet_since = time.monotonic()
            elif time.monotonic() - quiet_since >= QUIET_SECONDS:
                return True
            time.sleep(0.05)
        return False


class Session:
    """Inside the D-Bus session: the bus launcher, Orca and the program, and the steps."""

    def __init__(self, display, log_path, work):
        self.display = display
        self.log = OrcaLog(log_path)
        self.work = work
        self.env = dict(os.environ)
        home = os.path.join(work, "home")
        runtime = os.path.join(work, "runtime")
        for folder in (home, runtime):
            os.makedirs(folder, mode=0o700, exist_ok=True)
        self.env.update({
            "DISPLAY": display,
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "QT_QPA_PLATFORM": "xcb",
            "LC_ALL": "C.UTF-8",
        })
        self.children = []
        self.step_start = 0

    def spawn(self, argv, **kwargs):
        child = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL, start_new_session=True, **kwargs)
        self.children.append(child)
        return child

    def start(self, program):
        quiet = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
        self.spawn([bus_launcher(), "--launch-immediately"], **quiet)
        if not self._wait_for_bus():
            raise RuntimeError("the AT-SPI bus did not start")
        prefs = os.path.join(self.work, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        launcher = silent_orca_launcher(self.work)
        # A log left by an earlier run must not be read as this one's.
        if os.path.exists(self.log.path):
            os.remove(self.log.path)
        with open(self.log.path + ".orca-output", "w") as errors:
            self.spawn(launcher + ["--debug-file", self.log.path, "-u", prefs],
                       stdout=errors, stderr=errors)
        if not self.log.expect(r"^Screen reader on\.$", 0):
            raise RuntimeError("Orca did not start (see its log: %s)" % self.log.path)
        with open(self.log.path + ".program-output", "w") as errors:
            self.spawn(program, stdout=errors, stderr=errors)

    def _wait_for_bus(self):
        deadline = time.monotonic() + TIMEOUT_SECONDS
        probe = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"]
        while time.monotonic() < deadline:
            if subprocess.run(probe, env=self.env, capture_output=True).returncode == 0:
                return True
            time.sleep(0.1)
        return False

    def run(self, steps):
        """Runs the steps, on past any that fails; returns the failed ones."""
        failed = []
        for step in steps:
            verb, _, argument = step.strip().partition(" ")
            if not verb or verb.startswith("#"):
                continue
            if verb == "mark":
                self.log.poll()
                self.log.section = argument
                self.step_start = len(self.log.utterances)
            elif verb == "key" or verb == "type":
                self.log.poll()
                self.step_start = len(self.log.utterances)
                command = ["xdotool", "key", "--delay", "80"] + argument.split() if verb == "key" \
                    else ["xdotool", "type", "--delay", "80", argument]
                subprocess.run(command, env=self.env, check=True)
            elif verb == "focus":
                self.log.poll()
                self.step_start = len(self.log.utterances)
                search = ["xdotool", "search", "--sync", "--onlyvisible", "--name", argument, "windowfocus", "--sync"]
                if subprocess.run(search, env=self.env, timeout=TIMEOUT_SECONDS, capture_output=True).returncode != 0:
                    failed.append(step)
            elif verb == "expect":
                if not self.log.expect(argument, self.step_start):
                    failed.append(step)
            elif verb == "settle":
                if not self.log.settle():
                    failed.append(step)
            else:
                raise ValueError("unknown step: " + step)
        return failed

    def stop(self):
        for child in reversed(self.children):
            if child.poll() is None:
                try:
                    os.killpg(child.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for child in reversed(self.children):
            try:
                child.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(child.pid, signal.SIGKILL)
                child.wait()
        self.log.poll()


def transcript(utterances):
    """Section name, then its utterances indented, for every section in order."""
    lines = []
    section = None
    for name, text in utterances:
        if name != section:
            lines.append("[%s]" % name)
            section = name
        lines.append("  " + text)
    return "\n".join(lines)


def run_steps(steps, program, display=None, log_path=None):
    """Runs `program` under Orca and the steps; returns (the failed steps, utterances).

    Starts its own D-Bus session through dbus-run-session, and its own Xvfb unless a display is
    given. Raises RuntimeError when the session cannot be set up."""
    with tempfile.TemporaryDirectory(prefix="orca-speech-") as work:
        steps_path = os.path.join(work, "steps")
        with open(steps_path, "w", encoding="utf-8") as out:
            out.write("\n".join(steps) + "\n")
        result_path = os.path.join(work, "result")
        log_path = log_path or os.path.join(work, "orca.log")
        xvfb = None
        try:
            if not display:
                xvfb, display = start_xvfb()
            argv = ["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), "--inside",
                    "--display", display, "--log", log_path, "--result", result_path, steps_path, "--"] + program
            inner = subprocess.run(argv, capture_output=True, text=True, timeout=600)
        finally:
            if xvfb:
                xvfb.terminate()
                xvfb.wait()
        if inner.returncode not in (0, 1):
            raise RuntimeError("the Orca session failed:\n" + inner.stdout + inner.stderr)
        utterances = []
        failed = []
        with open(result_path, encoding="utf-8") as result:
            for line in result.read().split("\n"):
                kind, _, rest = line.partition("\t")
                if kind == "failed":
                    failed.append(rest)
                elif kind == "said":
                    name, _, text = rest.partition("\t")
                    utterances.append((name, text))
        return failed, utterances


def start_xvfb():
    """A new Xvfb on a display it picks; returns the process and the display name."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24", "-nolisten", "tcp"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        raise RuntimeError("Xvfb did not start")
    return xvfb, ":" + number


def inside(args):
    """Runs in the D-Bus session dbus-run-session made."""
    with open(args.steps, encoding="utf-8") as steps_file:
        steps = steps_file.read().split("\n")
    with tempfile.TemporaryDirectory(prefix="orca-session-") as work:
        session = Session(args.display, args.log or os.path.join(work, "orca.log"), work)
        failed = []
        try:
            session.start(args.program)
            failed = session.run(steps)
        finally:
            session.stop()
        if args.result:
            with open(args.result, "w", encoding="utf-8") as result:
                for step in failed:
                    result.write("failed\t%s\n" % step)
                for name, text in session.log.utterances:
                    result.write("said\t%s\t%s\n" % (name, text))
        return failed, session.log.utterances


def main():
    parser = argparse.ArgumentParser(description="Records what Orca says while steps drive a program.")
    parser.add_argument("--display", help="an X display to use (default: a new Xvfb)")
    parser.add_argument("--log", help="keep Orca's debug log in this file")
    parser.add_argument("--inside", action="store_true", help=argparse.SUPPRESS)
    parser.add_argument("--result", help=argparse.SUPPRESS)
    parser.add_argument("steps", help="the steps file")
    parser.add_argument("program", nargs=argparse.REMAINDER, help="-- PROGRAM [ARGS...]")
    args = parser.parse_args()
    if args.program[:1] == ["--"]:
        args.program = args.program[1:]
    if not args.program:
        parser.error("no program given")
    if missing_tools():
        print("skipped: not installed: " + ", ".join(missing_tools()), file=sys.stderr)
        return SKIP
    if args.inside:
        try:
            failed, _ = inside(args)
        except RuntimeError as error:
            print(error, file=sys.stderr)
            return 2
        return 1 if failed else 0
    with open(args.steps, encoding="utf-8") as steps_file:
        steps = steps_file.read().split("\n")
    failed, utterances = run_steps(steps, args.program, args.display, args.log)
    print(transcript(utterances))
    for step in failed:
        print("failed: " + step, file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
