#!/usr/bin/env python3
"""Fails when a source file of the project does not say under which licence it stands.

Every file of code (C++, Python, shell, CMake, SQL) carries, near its top, the two lines
    SPDX-FileCopyrightText: <year> Tankverzehr developers
    SPDX-License-Identifier: GPL-3.0-or-later
in the comment form of its language; the licence's text is LICENSE at the top. Data files (sample
CSV files, pictures, the fuzz corpus) and prose stand under the same licence, as LICENSE says.

    python3 scripts/check-licence.py          # check
    python3 scripts/check-licence.py --add    # give the two lines to the files that lack them
"""
import datetime
import os
import re
import sys

import source_files

LICENCE = 'GPL-3.0-or-later'
COMMENT = {'.cpp': '//', '.h': '//', '.py': '#', '.sh': '#', '.cmake': '#', '.sql': '--'}
# Files without a telling ending: by name.
NAMED = {'CMakeLists.txt': '#', '.ci/run': '#'}
# Read at the top only, where a header stands.
HEAD_LINES = 12


def comment_of(path):
    if path in NAMED or os.path.basename(path) in NAMED:
        return NAMED.get(path, NAMED.get(os.path.basename(path)))
    return COMMENT.get(os.path.splitext(path)[1])


def has_lines(text):
    head = text.split('\n', HEAD_LINES)[:HEAD_LINES]
    return (any(re.search(r'SPDX-License-Identifier: ' + re.escape(LICENCE) + r'\s*$', line) for line in head) and
            any('SPDX-FileCopyrightText: ' in line for line in head))


def add_lines(path, comment):
    full = os.path.join(source_files.ROOT, path)
    with open(full, encoding='utf-8') as file:
        text = file.read()
    lines = ['%s SPDX-FileCopyrightText: %d Tankverzehr developers\n' % (comment, datetime.date.today().year),
             '%s SPDX-License-Identifier: %s\n' % (comment, LICENCE)]
    rest = text.splitlines(keepends=True)
    at = 1 if rest and rest[0].startswith('#!') else 0
    with open(full, 'w', encoding='utf-8') as file:
        file.write(''.join(rest[:at] + lines + rest[at:]))


def main():
    add = sys.argv[1:] == ['--add']
    if sys.argv[1:] and not add:
        sys.exit('usage: check-licence.py [--add]')
    missing = []
    checked = 0
    for path in source_files.every_file():
        comment = comment_of(path)
        if not comment:
            continue
        checked += 1
        with open(os.path.join(source_files.ROOT, path), encoding='utf-8', errors='replace') as file:
            if has_lines(file.read()):
                continue
        if add:
            add_lines(path, comment)
        else:
            missing.append(path)
    for path in missing:
        print('%s: no SPDX lines naming %s at its top' % (path, LICENCE))
    if missing:
        sys.exit(1)
    print('licence: %d source files, each with its SPDX lines (%s)' % (checked, LICENCE))


if __name__ == '__main__':
    main()
