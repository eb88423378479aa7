# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""An X server of its own (Xvfb) for the scripts that drive the real program: the end-to-end walk,
the latency benchmark and the fault run."""

import os
import subprocess
import sys


def start_xvfb(width=1280, height=1024):
    """Starts Xvfb on the first free display, sets DISPLAY to it and gives the server's process.
    Ends the script with a FAIL line when the server does not start."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-screen", "0", "%dx%dx24" % (width, height), "-nolisten", "tcp", "-noreset",
                             "-displayfd", str(write_end)], pass_fds=[write_end],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    # The server writes the number and a line feed, maybe in two pieces; the pipe stays open until
    # both have come, or the server would fail writing the second.
    raw = b""
    while not raw.endswith(b"\n"):
        piece = os.read(read_end, 16)
        if not piece:
            break
        raw += piece
    os.close(read_end)
    number = raw.decode().strip()
    if not number:
        sys.exit("FAIL: the X server did not start")
    os.environ["DISPLAY"] = ":" + number
    return xvfb
