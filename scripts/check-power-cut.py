#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cuts the power right after each write that the program or the data tool reports as done, and
counts how many of those writes are still there afterwards.

A small ext4 image on a loop device is mounted, the write runs on it, and the moment it reports
success the file system is shut down without flushing its journal (as at a power cut); then it is
unmounted, mounted again and looked at.

The windows' writes (a recording by the calculator, a save and a delete in the editor) run through
tests/support/PowerCutDriver.cpp, which does them with the program's own classes and prints when the
window would report them done; the data tool runs as built.

    sudo python3 scripts/check-power-cut.py [--cuts N] [--kind KIND ...] [--build DIR] [--no-build]

Needs root and loop devices; where they cannot be had it says so and exits 0. Not part of the test
suite or CI.
"""

import argparse
import fcntl
import os
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
from contextlib import closing
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Optional

ROOT = Path(__file__).resolve().parent.parent


def ioctl_read(kind: str, number: int, size: int) -> int:
    """The number of an ioctl that passes `size` bytes to the kernel, as the kernel's _IOR makes it."""
    return (2 << 30) | (size << 16) | (ord(kind) << 8) | number


# The file system's own shutdown, without writing out its journal: what a power cut leaves behind.
FS_IOC_SHUTDOWN = ioctl_read("X", 125, 4)
FS_GOING_DOWN_NOLOGFLUSH = 2


class Skip(Exception):
    """The check cannot run on this machine; that is not a failure."""


class Disk:
    """An ext4 image on a loop device, mounted in a folder of its own."""

    def __init__(self, work: Path):
        self.image = work / "disk.img"
        self.mount = work / "mnt"
        self.mount.mkdir()
        with open(self.image, "wb") as image:
            image.truncate(64 * 1024 * 1024)
        if subprocess.run(["mkfs.ext4", "-q", str(self.image)]).returncode != 0:
            raise Skip("mkfs.ext4 failed")
        made = subprocess.run(["losetup", "-f", "--show", str(self.image)], capture_output=True, text=True)
        if made.returncode != 0:
            raise Skip("no loop device can be made here")
        self.loop = made.stdout.strip()
        if subprocess.run(["mount", self.loop, str(self.mount)], stderr=subprocess.DEVNULL).returncode != 0:
            self.release()
            raise Skip("the loop device cannot be mounted here")

    def sync(self):
        subprocess.run(["sync", "-f", str(self.mount)], check=True)

    def cut_power(self):
        folder = os.open(self.mount, os.O_RDONLY)
        try:
            fcntl.ioctl(folder, FS_IOC_SHUTDOWN, struct.pack("I", FS_GOING_DOWN_NOLOGFLUSH))
        finally:
            os.close(folder)

    def remount(self):
        # Right after a shutdown the kernel may still hold the mount for a moment.
        for _ in range(20):
            if subprocess.run(["umount", str(self.mount)], stderr=subprocess.DEVNULL).returncode == 0:
                break
            time.sleep(0.5)
        else:
            subprocess.run(["umount", str(self.mount)], check=True)
        subprocess.run(["mount", self.loop, str(self.mount)], check=True)
        if not os.path.ismount(self.mount):
            raise RuntimeError("the image cannot be mounted again")

    def release(self):
        subprocess.run(["umount", str(self.mount)], stderr=subprocess.DEVNULL)
        subprocess.run(["losetup", "-d", self.loop], stderr=subprocess.DEVNULL)


def run_and_cut(disk: Disk, command: list) -> bool:
    """Runs the command; on the first line of its standard output (its success message) cuts the
    power at once. True when the command reported success."""
    process = subprocess.Popen([str(part) for part in command], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    reported = bool(process.stdout.readline())
    if reported:
        disk.cut_power()
    process.wait()
    return reported


def rows_with_kilometres(log: Path, kilometres: int) -> Optional[int]:
    try:
        with closing(sqlite3.connect(log)) as db:
            return db.execute('SELECT count(*) FROM "Auto" WHERE "Gefahrene Kilometer" = ?',
                              (float(kilometres),)).fetchone()[0]
    except sqlite3.Error:
        return None


def sound_backup_rows(path: Path) -> int:
    """The rows of Auto in a backup that passes the engine's integrity check; -1 otherwise."""
    try:
        with closing(sqlite3.connect(f"file:{path}?mode=ro", uri=True)) as db:
            if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
                return -1
            return db.execute('SELECT count(*) FROM "Auto"').fetchone()[0]
    except sqlite3.Error:
        return -1


def read_bytes(path: Path) -> bytes:
    try:
        return path.read_bytes()
    except OSError:
        return b""


@dataclass
class Write:
    """One kind of write: what it needs beforehand, the command, and whether it survived."""
    name: str
    prepare: Callable[[int], None]
    command: Callable[[int], list]
    survived: Callable[[int], bool]


class PowerCut:
    def __init__(self, disk: Disk, tool: Path, driver: Path, log: Path):
        self.disk, self.tool, self.driver, self.log = disk, tool, driver, log
        mnt = disk.mount
        nothing = lambda km: None
        # Each write is told apart from the others by its kilometres, not by a plausible fill-up.
        self.writes = {
            "aufzeichnen": Write("recording (calculator)", nothing,
                                 lambda km: [driver, "aufzeichnen", log, km],
                                 lambda km: rows_with_kilometres(log, km) == 1),
            "speichern": Write("save (editor)", nothing,
                               lambda km: [driver, "speichern", log, km],
                               lambda km: rows_with_kilometres(log, km) == 1),
            "loeschen": Write("delete (editor)",
                              lambda km: self.run_quietly([driver, "aufzeichnen", log, km]),
                              lambda km: [driver, "loeschen", log],
                              lambda km: rows_with_kilometres(log, km) == 0),
            "import": Write("import of 3 rows", self.write_import_file,
                            lambda km: [tool, "import", mnt / f"import{km}.csv", "--fahrzeug", "Auto",
                                        "--unplausible-zulassen", "--log", log],
                            lambda km: rows_with_kilometres(log, km) == 3),
            "sichern": Write("backup (sichern)", nothing,
                             lambda km: [tool, "sichern", mnt / f"backup{km}.mdb", "--log", log],
                             lambda km: sound_backup_rows(mnt / f"backup{km}.mdb") >= 1),
            "export": Write("export --ziel", nothing,
                            lambda km: [tool, "export", "--log", log, "--ziel", mnt / f"export{km}.csv"],
                            lambda km: read_bytes(mnt / f"export{km}.csv").count(b"\n") >= 2),
            "bericht": Write("report (bericht)", nothing,
                             lambda km: [tool, "bericht", "--log", log, "--ziel", mnt / f"report{km}.pdf"],
                             lambda km: read_bytes(mnt / f"report{km}.pdf").rstrip().endswith(b"%%EOF")),
        }

    @staticmethod
    def run_quietly(command: list):
        subprocess.run([str(part) for part in command], stdout=subprocess.DEVNULL, check=True)

    def write_import_file(self, kilometres: int):
        rows = "".join(f"01.01.2024;{kilometres};7;7\r\n" for _ in range(3))
        (self.disk.mount / f"import{kilometres}.csv").write_text(
            "Datum;Gefahrene Kilometer;Getankte Liter;Verbrauch auf 100 km in Liter\r\n" + rows)

    def cut(self, write: Write, kilometres: int) -> Optional[bool]:
        """Sets up durably, writes, cuts, remounts. None when the write was not reported done,
        else whether it is there."""
        write.prepare(kilometres)
        self.disk.sync()
        reported = run_and_cut(self.disk, write.command(kilometres))
        self.disk.remount()
        return write.survived(kilometres) if reported else None


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cuts", type=int, default=10, help="cuts for each kind of write (default 10)")
    parser.add_argument("--kind", action="append", choices=["aufzeichnen", "speichern", "loeschen", "import",
                                                             "sichern", "export", "bericht"],
                        help="only this kind of write (repeatable); default all")
    parser.add_argument("--build", default=os.environ.get("BUILD_DIR", "build"), help="the build folder")
    parser.add_argument("--no-build", action="store_true", help="use the build folder as it is")
    args = parser.parse_args()
    kinds = args.kind or ["aufzeichnen", "speichern", "loeschen", "import", "sichern", "export", "bericht"]

    try:
        if os.geteuid() != 0:
            raise Skip("needs root for a loop device and mounting")
        for needed in ("losetup", "mkfs.ext4", "mount", "umount"):
            if shutil.which(needed) is None:
                raise Skip(f"{needed} is missing")
        build = (ROOT / args.build).resolve()
        if not args.no_build:
            if subprocess.run(["bash", "scripts/build.sh"], cwd=ROOT, stdout=subprocess.DEVNULL).returncode != 0:
                print("check-power-cut: build failed", file=sys.stderr)
                return 1
        tool, driver, empty_log = build / "tankverzehr-daten", build / "powercut-driver", build / "Verbrauch.mdb"
        for needed in (tool, driver, empty_log):
            if not needed.exists():
                print(f"check-power-cut: {needed} is missing; build first", file=sys.stderr)
                return 1

        with tempfile.TemporaryDirectory(prefix="tankverzehr-powercut.") as folder:
            work = Path(folder)
            os.environ.update(QT_QPA_PLATFORM="offscreen", HOME=str(work), XDG_RUNTIME_DIR=str(work))
            disk = Disk(work)
            try:
                log = disk.mount / "Verbrauch.mdb"
                shutil.copyfile(empty_log, log)
                PowerCut.run_quietly([driver, "aufzeichnen", log, 1])
                disk.sync()
                check = PowerCut(disk, tool, driver, log)
                print(f"{'write':<34} {'reported':>8} {'intact':>6} {'lost':>5}")
                total_lost = 0
                for index, kind in enumerate(kinds, start=1):
                    write = check.writes[kind]
                    outcomes = [check.cut(write, index * 1000 + n) for n in range(1, args.cuts + 1)]
                    reported = [outcome for outcome in outcomes if outcome is not None]
                    lost = reported.count(False)
                    total_lost += lost
                    print(f"{write.name:<34} {len(reported):>8} {reported.count(True):>6} {lost:>5}")
                leftovers = [entry for entry in disk.mount.rglob(".*") if entry.is_file()]
                print(f"hidden files left in the folder: {len(leftovers)}")
            finally:
                disk.release()
        return 0 if total_lost == 0 else 1
    except Skip as reason:
        print(f"check-power-cut: skipped: {reason}")
        return 0


if __name__ == "__main__":
    sys.exit(main())
