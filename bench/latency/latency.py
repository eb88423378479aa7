#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Latency benchmark: how long the user waits, from a key press to the window painted on the X server.

Starts the built program on an X server of its own (Xvfb, German keyboard) under openbox, on logs of
1,000, 10,000 and 100,000 entries, and presses keys through the X server (XTest) as a user would:

  opening  Alt+Ü in the main window until the overview shows the re-read totals and grid
  storing  Alt+Ü ("&Übernahme") in the editor until the overview shows the new totals
  pagedown Page Down in the grid until the grid shows the next page
  ctrlend  Ctrl+End in the grid until the grid shows the last entry

The program reports through its paint probe (TANKVERZEHR_PAINT_PROBE, see bench/latency/PaintProbe.h)
when a window's drawing has reached the X server and what it showed. A figure runs from just before
the key press is sent to the X server until the first such report showing the expected content: it
includes the server passing the key on, openbox's part (raising and activating a window), all the
program's work, its drawing and the server taking the drawn window; it leaves out the release of
the key and any later repaint. Before each opening a row is added to the log from outside, so that
the expected content (one row more, new totals) cannot be mistaken for what the window showed
before. Prints median, minimum and maximum in milliseconds and the program's peak memory (VmHWM).

Usage: bench/latency/latency.py [--runs N] [--sizes 1000,10000,100000] PROGRAM
"""
import argparse
import ctypes
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import xserver  # noqa: E402  (scripts/xserver.py)

VERBOSE = False
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCHEMA = os.path.join(ROOT, "logstore", "schema.sql")

KEYSYMS = {"alt": 0xFFE9, "ctrl": 0xFFE3, "Ü": 0xDC, "next": 0xFF56, "end": 0xFF57, "home": 0xFF50,
           "space": 0x20, "tab": 0xFF09, "a": 0x61, "shift": 0xFFE1}
KEYSYMS.update({str(d): 0x30 + d for d in range(10)})


class Keyboard:
    """Key presses through the X server's XTest extension."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("FAIL: cannot open the X display")

    def _send(self, name, down):
        code = self.x11.XKeysymToKeycode(self.display, KEYSYMS[name])
        self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        self.x11.XFlush(self.display)

    def press(self, *names):
        """Presses the keys in order (modifiers first) and lets them go; the monotonic time in
        nanoseconds just before the last key went down."""
        *modifiers, key = names
        for name in modifiers:
            self._send(name, True)
        self.x11.XSync(self.display, 0)
        started = time.monotonic_ns()
        self._send(key, True)
        self._send(key, False)
        for name in reversed(modifiers):
            self._send(name, False)
        self.x11.XSync(self.display, 0)
        return started


class Probe:
    """Reads the program's paint reports as they are appended."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.last = {}  # window -> state of its last report
        self.key_at = 0  # when the program received the last key press

    def reports(self):
        with open(self.path, "rb") as f:
            f.seek(self.offset)
            data = f.read()
        end = data.rfind(b"\n") + 1
        self.offset += end
        found = []
        for line in data[:end].decode("utf-8").splitlines():
            fields = line.split("\t")
            if fields[0] == "key":
                self.key_at = int(fields[1])
            if fields[0] != "painted":
                continue
            state = {"at": int(fields[1]), "window": fields[2]}
            for item in fields[3:]:
                name, _, value = item.partition("=")
                state[name] = value
            self.last[state["window"]] = state
            found.append(state)
        return found

    def wait(self, predicate, timeout=30.0):
        """The first report (from now on) for which predicate holds."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for state in self.reports():
                if predicate(state):
                    return state
            time.sleep(0.002)
        raise TimeoutError("no window showed what was expected")

    def settle(self, quiet=0.25):
        """Waits until the program has drawn nothing for `quiet` seconds."""
        deadline = time.monotonic() + 20
        calm_since = time.monotonic()
        while time.monotonic() < deadline and time.monotonic() - calm_since < quiet:
            if self.reports():
                calm_since = time.monotonic()
            time.sleep(0.01)


def make_log(path, entries):
    db = sqlite3.connect(path)
    with open(SCHEMA) as schema:
        db.executescript(schema.read())
    rows = []
    for i in range(entries):
        kilometres = 400 + i % 300
        litres = 30 + (i % 20) + 0.5
        day = 1 + i % 28
        rows.append(("%02d.%02d.%04d" % (day, 1 + i % 12, 1990 + i % 30), kilometres, litres,
                     round(litres * 100 / kilometres, 2)))
    db.executemany('INSERT INTO "Auto" VALUES (?, ?, ?, ?)', rows)
    db.commit()
    db.close()


def add_entry(path):
    db = sqlite3.connect(path)
    db.execute('INSERT INTO "Auto" VALUES (?, ?, ?, ?)', ("01.02.2003", 512, 41.5, 8.11))
    db.commit()
    db.close()


def peak_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


class Session:
    def __init__(self, program, work, entries):
        self.folder = os.path.join(work, "program-%d" % entries)
        os.makedirs(self.folder)
        shutil.copy(program, self.folder)
        self.log = os.path.join(self.folder, "Verbrauch.mdb")
        make_log(self.log, entries)
        self.rows = entries
        probe_file = os.path.join(work, "probe-%d.txt" % entries)
        open(probe_file, "w").close()
        self.probe = Probe(probe_file)
        env = dict(os.environ, TANKVERZEHR_PAINT_PROBE=probe_file)
        self.process = subprocess.Popen(["./" + os.path.basename(program)], cwd=self.folder, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.keys = Keyboard()
        self.probe.wait(lambda s: s["window"] == "calculator")
        self.probe.settle()

    def activate_main_window(self):
        found = subprocess.run(["xdotool", "search", "--pid", str(self.process.pid), "--name",
                                "^Tankverzehrsberechnung$"], capture_output=True, text=True).stdout.split()
        subprocess.run(["xdotool", "windowactivate", "--sync", found[0]], check=True)
        self.probe.settle()

    def timed(self, keys, predicate):
        started = self.keys.press(*keys)
        state = self.probe.wait(predicate)
        self.probe.settle()
        if VERBOSE:
            print("  %s: key received after %.1f ms, painted after %.1f ms" % (
                "+".join(keys), (self.probe.key_at - started) / 1e6, (state["at"] - started) / 1e6))
        return (state["at"] - started) / 1e6, state

    def opening(self):
        add_entry(self.log)
        self.rows += 1
        self.activate_main_window()
        rows = str(self.rows)
        ms, _ = self.timed(("alt", "Ü"), lambda s: s["window"] == "overview" and s.get("grid.rows") == rows
                           and s.get("grid.painted") == "1")
        return ms

    def grid_state(self):
        return self.probe.last["overview"]

    def to_top(self):
        if self.grid_state().get("grid.current") != "0":
            self.keys.press("ctrl", "home")
        self.probe.wait(lambda s: s["window"] == "overview") if self.grid_state().get("grid.current") != "0" \
            else None
        self.probe.settle()

    def page_down(self):
        before = int(self.grid_state()["grid.current"])
        ms, _ = self.timed(("next",), lambda s: s["window"] == "overview" and s.get("grid.painted") == "1"
                           and int(s["grid.current"]) > before)
        return ms

    def ctrl_end(self):
        self.to_top()
        last = str(self.rows - 1)
        ms, _ = self.timed(("ctrl", "end"), lambda s: s["window"] == "overview" and s.get("grid.painted") == "1"
                           and s["grid.current"] == last)
        return ms

    def storing(self, run):
        # Select the current row, go to "Bearbeiten" and press it: the editor shows the entry.
        self.keys.press("space")
        self.probe.settle()
        self.keys.press("tab")
        self.probe.settle()
        self.keys.press("space")
        self.probe.wait(lambda s: s["window"] == "entryEditor")
        self.probe.settle()
        for _ in range(6):
            if self.probe.last["entryEditor"].get("focus") == "litres":
                break
            self.keys.press("tab")
            self.probe.settle(0.1)
        if self.probe.last["entryEditor"].get("focus") != "litres":
            raise RuntimeError("the litres box never got the keys")
        # New litres, so that the totals change with every store.
        self.keys.press("ctrl", "a")
        for digit in ("47" if run % 2 == 0 else "48"):
            self.keys.press(digit)
        self.probe.settle()
        before = self.probe.last["overview"]["totalLitres"]
        ms, _ = self.timed(("alt", "Ü"), lambda s: s["window"] == "overview" and s["totalLitres"] != before)
        # After a store the overview's keys go back to the grid for the next round.
        for _ in range(4):
            if self.probe.last["overview"].get("focus") == "grid":
                break
            self.keys.press("shift", "tab")
            self.probe.settle(0.1)
        return ms

    def close(self):
        peak = peak_kib(self.process.pid)
        self.process.terminate()
        self.process.wait(10)
        return peak


def start_display(work):
    xvfb = xserver.start_xvfb()
    os.environ["XDG_RUNTIME_DIR"] = os.path.join(work, "runtime")
    os.makedirs(os.environ["XDG_RUNTIME_DIR"], mode=0o700)
    for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
        os.environ.pop(name, None)
    subprocess.run(["setxkbmap", "-layout", "de"], check=True)
    wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(200):
        if "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                                         text=True).stdout:
            break
        time.sleep(0.05)
    return [wm, xvfb]


def summary(values):
    return "%8.1f %8.1f %8.1f" % (statistics.median(values), min(values), max(values))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--sizes", default="1000,10000,100000")
    parser.add_argument("--verbose", action="store_true", help="each press: when the key arrived")
    parser.add_argument("program")
    args = parser.parse_args()
    global VERBOSE
    VERBOSE = args.verbose
    program = os.path.abspath(args.program)
    work = tempfile.mkdtemp(prefix="latency-")
    servers = start_display(work)
    try:
        print("from the key press to the window painted on the X server (Xvfb, openbox); ms over %d runs"
              % args.runs)
        print("%-9s %-22s %8s %8s %8s" % ("entries", "what", "median", "min", "max"))
        for entries in (int(size) for size in args.sizes.split(",")):
            session = Session(program, work, entries)
            figures = {"first opening": [session.opening()]}
            figures["opening (again)"] = []
            for _ in range(args.runs):
                figures["opening (again)"].append(session.opening())
            session.to_top()
            figures["Page Down"] = [session.page_down() for _ in range(args.runs)]
            figures["Ctrl+End"] = [session.ctrl_end() for _ in range(args.runs)]
            session.to_top()
            figures["storing in the editor"] = [session.storing(run) for run in range(args.runs)]
            peak = session.close()
            for what, values in figures.items():
                print("%-9d %-22s %s" % (entries, what, summary(values)))
            print("%-9d %-22s %8.1f MiB" % (entries, "peak memory", peak / 1024))
            sys.stdout.flush()
    finally:
        for process in servers:
            process.terminate()
            process.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
