#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The project's C++ files (.cpp and .h), or all its files, as paths relative to the top folder.

From a clone git knows them, untracked new files included; from a source archive (no .git, or
no git at all) the tree is walked, leaving out build folders, hidden folders and whatever
.gitignore names at the top. Used by the format, layer and test-line checks, so that all three
read the same files.

    python3 scripts/source_files.py        # one path per line
    python3 scripts/source_files.py -0     # NUL-separated, for xargs -0
"""
import fnmatch
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SUFFIXES = ('.cpp', '.h')


def _from_git():
    if not shutil.which('git') or not os.path.exists(os.path.join(ROOT, '.git')):
        return None
    listed = subprocess.run(['git', 'ls-files', '-z', '--cached', '--others', '--exclude-standard'], cwd=ROOT,
                            capture_output=True, text=True)
    if listed.returncode != 0:
        return None
    return listed.stdout.split('\0')


def _ignored_at_top():
    patterns = []
    try:
        with open(os.path.join(ROOT, '.gitignore'), encoding='utf-8') as file:
            for line in file:
                line = line.strip()
                if line and not line.startswith('#'):
                    patterns.append(line.strip('/'))
    except FileNotFoundError:
        pass
    return patterns


def _from_tree():
    ignored = _ignored_at_top()
    found = []
    for folder, subfolders, files in os.walk(ROOT):
        relative = os.path.relpath(folder, ROOT)
        subfolders[:] = sorted(
            name for name in subfolders if not name.startswith('.') and
            not any(fnmatch.fnmatch(name if relative == '.' else '', pattern) for pattern in ignored))
        for name in files:
            if not any(fnmatch.fnmatch(name, pattern) for pattern in ignored):
                found.append(os.path.normpath(os.path.join(relative, name)))
    return found


def every_file():
    """Every file of the project, C++ or not."""
    paths = _from_git()
    if paths is None:
        paths = _from_tree()
    return sorted(path for path in paths if path and os.path.isfile(os.path.join(ROOT, path)))


def sources():
    return [path for path in every_file() if path.endswith(SUFFIXES)]


if __name__ == '__main__':
    separator = '\0' if sys.argv[1:] == ['-0'] else '\n'
    sys.stdout.write(''.join(path + separator for path in sources()))
