#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tankverzehr developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A fault run: damaged, bit-flipped, hostile and replaced logs against the built program and every
command of the data tool, counting hangs, crashes, losses and English shown to the user.

    python3 scripts/fault-run.py --build build --schema logstore/schema.sql --seed 1 --count 200 --out /tmp/fault

Builds nothing: it runs DIR/tankverzehr and DIR/tankverzehr-daten.
A normal log holds the schema's "Auto" and "Motorrad" and a further vehicle, "Lieferwagen Jörg", made
with the very statements fahrzeug-anlegen uses (the run starts by checking that they still agree),
with 50 entries each. Every case has its list of vehicles; the cases:
  damaged   hand-made damaged logs: truncated file, zeroed header, a page of garbage, a missing table or
            view, a view with wrong columns, a table lacking a field, half a further vehicle (its table
            without its view, its view without its table, its table lacking a field, a view
            "Wohnwagengesamt" and no table), text in number fields, odd dates, a NUL in a date,
            infinite and huge numbers, very long texts, an empty file, a log without entries;
  flip-NNN  --count copies of a normal log with 1 to 8 random bits flipped;
  hostile   a trigger on "Auto" deleting "Motorrad", one on the further vehicle deleting "Auto", an
            extra table, an extra view, a never-ending summary view, an index on an expression, two
            vehicles whose names differ only in the case of an umlaut, vehicles named as
            fahrzeug-anlegen would refuse (a quote, a slash, a line break, blanks at the ends, a dot
            at the end, 200 characters);
  plain     a log of only "Auto" and "Motorrad", as older logs are, and one of 12 further vehicles;
  replaced  the log renamed over by another log, replaced by a folder, by a dangling symbolic link, or
            deleted while the program has the overview and the editor open (with the program only).
Every data-tool command runs on a fresh copy of each case: export to standard output ("Auto") and
--ziel ("Motorrad"), import and import --probelauf of a small valid file, sichern, pruefen,
bericht --ziel; export --ziel, import and bericht on each further vehicle of the case's list;
fahrzeug-anlegen of a new name, and fahrzeug-umbenennen and fahrzeug-entfernen of the list's first
further vehicle (which holds entries in a normal log, so its removal must be refused). Each runs with
a time limit and its address space limited; the program runs on an X server of its own (Xvfb, no
window manager), driven with xdotool: record a fill-up, open the overview and the editor, store,
delete, all on the vehicle the main window starts on.

Classes:
  hang     a command ran past --timeout, or a window did not answer a key within 10 s;
  crash    ended by a signal, an exit code other than 0, 1 or 2, or a sanitizer's report;
  loss     a row of any table that was in the log before is gone or changed afterwards (read with
           sqlite3 while the file is readable; a renamed vehicle's rows under its new name) beyond
           the one entry the walk deletes in the editor; a backup or export reported as done that
           misses rows; a vehicle reported as added, renamed or removed whose table and view are not
           so, or removed while it held entries; a log readable before and unreadable afterwards;
  English  a line on standard error with no German word in it. German means: an umlaut or ß, or one
           of a few common German words (WORDS below). The engine's own lines ("Tankverzehr: the
           database engine reports: …"), which go to standard error on purpose, are left out;
  odd      noted but not failing: e.g. a dry run or a check that changed the file, a backup reported
           as checked that holds a trigger, a refusal (exit 1) with nothing on standard error.
Prints one line per class, a total, and each failing case; the failing cases' files and output go to
--out. Exits 1 on any hang, crash or loss. Needs Xvfb, setxkbmap, xdotool and ImageMagick's import for
the windows (--no-gui leaves them out).
"""
import argparse
import csv
import io
import os
import random
import re
import resource
import shutil
import signal
import sqlite3
import string
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xserver  # noqa: E402  (beside this script)

csv.field_size_limit(1 << 30)

MAIN, OVERVIEW, EDITOR = "Tankverzehrsberechnung", "Übersicht", "Bearbeiten"
LOG = "Verbrauch.mdb"
FIELDS = ("Datum", "Gefahrene Kilometer", "Getankte Liter", "Verbrauch auf 100 km in Liter")
SHIPPED = ("Auto", "Motorrad")  # the schema's two, never removed or renamed
FURTHER = "Lieferwagen Jörg"  # made as fahrzeug-anlegen makes a vehicle
VEHICLES = SHIPPED + (FURTHER,)  # the vehicles of a normal log, each with entries
NEW_VEHICLE, RENAMED = "Anhänger Süd", "Transporter Ümit"  # the names fahrzeug-anlegen and -umbenennen get
MEMORY_LIMIT = 2 << 30
WORDS = {"der", "die", "das", "den", "dem", "des", "ist", "sind", "nicht", "kein", "keine", "keinen", "wird",
         "wurde", "werden", "und", "oder", "ein", "eine", "einen", "mit", "von", "für", "auf", "im", "zu",
         "zum", "zur", "sich", "lässt", "nur", "als", "bei", "aus", "nach", "es", "gefunden", "datei",
         "feld", "zeile", "eintrag", "einträge", "fehler", "problem", "probleme", "warnung", "datum",
         "gesichert", "geschrieben", "gelesen", "übernommen", "gespeichert", "bericht", "fahrzeug"}
ENGINE_LINE = "Tankverzehr: the database engine reports:"
IMPORT_ROWS = [("01.03.2019", "412,5", "30,2", ""), ("15.03.2019", "388", "27,9", ""),
               ("29.03.2019", "450,25", "33,1", "")]
ENGINE_FOLD = str.maketrans(string.ascii_uppercase, string.ascii_lowercase)
CLASSES = ("hang", "crash", "loss", "English", "odd")


# ---- the logs

def schema_text(path, strict=True):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return text if strict else text.replace(") STRICT;", ");")


def normal_rows(rng, count=50, start_year=2019):
    rows = []
    day = 0
    for _ in range(count):
        day += rng.randint(7, 30)
        year, rest = start_year + day // 360, day % 360
        date = "%02d.%02d.%04d" % (rest % 28 + 1, rest // 30 + 1, year)
        km = round(rng.uniform(250, 750), 1)
        litres = round(km * rng.uniform(4.5, 9.5) / 100, 2)
        rows.append((date, km, litres, int(litres * 100 / km * 100) / 100))
    return rows


def quoted(name):
    return '"%s"' % name.replace('"', '""')


def summary_view(vehicle):
    return vehicle + "gesamt"


def vehicle_definitions(vehicle, strict=True):
    """The statements making a further vehicle's table and view, word for word as fahrzeug-anlegen
    makes them (checked at the start of a run)."""
    date, kilometres, litres, consumption = (quoted(field) for field in FIELDS)
    return ["CREATE TABLE %s (%s TEXT, %s REAL, %s REAL, %s REAL)%s"
            % (quoted(vehicle), date, kilometres, litres, consumption, " STRICT" if strict else ""),
            "CREATE VIEW %s AS SELECT coalesce(sum(%s), 0) AS %s, coalesce(sum(%s), 0) AS %s FROM %s"
            % (quoted(summary_view(vehicle)), kilometres, kilometres, litres, litres, quoted(vehicle))]


def make_log(path, schema, rng, vehicles=VEHICLES, rows=None, strict=True, extra_sql=""):
    """A log of the schema's two vehicles and the further ones of vehicles; each vehicle gets its rows
    of rows, or 50 normal entries when rows is None."""
    connection = sqlite3.connect(path)
    connection.executescript(schema_text(schema, strict))
    for vehicle in vehicles:
        if vehicle not in SHIPPED:
            for statement in vehicle_definitions(vehicle, strict):
                connection.execute(statement)
        table_rows = rows.get(vehicle, []) if rows is not None else normal_rows(rng)
        connection.executemany("INSERT INTO %s VALUES (?, ?, ?, ?)" % quoted(vehicle), table_rows)
    connection.commit()
    if extra_sql:
        connection.executescript(extra_sql)
        connection.commit()
    connection.close()


def read_log(path, seconds=10):
    """Every table's rows by rowid, as texts: {table: {rowid: values}}; None when unreadable.
    Views are not read, so a never-ending one does not hold this up; a damaged file that keeps
    the engine busy is given up after a time."""
    if not os.path.isfile(path):
        return None
    scratch = tempfile.mkdtemp(prefix="fault-read-")
    try:
        copy = os.path.join(scratch, LOG)
        shutil.copyfile(path, copy)
        if os.path.exists(path + "-journal") and os.path.isfile(path + "-journal"):
            shutil.copyfile(path + "-journal", copy + "-journal")
        connection = sqlite3.connect(copy, timeout=1)
        connection.text_factory = lambda raw: raw.decode("utf-8", "surrogateescape")
        end = time.monotonic() + seconds
        connection.set_progress_handler(lambda: int(time.monotonic() > end), 10000)
        tables = {}
        try:
            names = [r[0] for r in connection.execute("SELECT name FROM sqlite_master WHERE type = 'table'")]
        except (sqlite3.Error, UnicodeDecodeError):
            return None
        for name in names:
            try:
                rows = connection.execute('SELECT rowid, * FROM "%s"' % name.replace('"', '""')).fetchall()
            except (sqlite3.Error, UnicodeDecodeError):
                continue
            tables[name] = {row[0]: repr(row[1:]) for row in rows}
        connection.close()
        return tables
    except (sqlite3.Error, OSError, UnicodeDecodeError):
        return None
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def missing_rows(before, after):
    """(table, rowid, what) for every row of before that after lacks or holds changed."""
    gone = []
    for table, rows in (before or {}).items():
        later = (after or {}).get(table, {})
        for rowid, values in rows.items():
            if rowid not in later:
                gone.append((table, rowid, "gone"))
            elif later[rowid] != values:
                gone.append((table, rowid, "changed"))
    return gone


def first_listed(path):
    """The vehicle the main window starts on, and so the one the walk records on and deletes from:
    the first whole vehicle of the log (a table of exactly the four fields with its view; names
    compared as the engine compares them, folding A-Z only), Auto and Motorrad first, the others by
    name; Auto when the log has none."""
    def folded(name):
        return name.translate(ENGINE_FOLD)

    try:
        connection = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
        found = connection.execute("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view')").fetchall()
        views = {folded(name) for kind, name in found if kind == "view"}
        whole = [name for kind, name in found if kind == "table" and folded(summary_view(name)) in views and
                 sorted(folded(field) for (field,) in connection.execute("SELECT name FROM pragma_table_info(?)",
                                                                         (name,)))
                 == sorted(folded(field) for field in FIELDS)]
        connection.close()
    except (sqlite3.Error, UnicodeDecodeError):
        return "Auto"
    listed = [v for v in SHIPPED if v in whole] + sorted((v for v in whole if v not in SHIPPED), key=str.lower)
    return listed[0] if listed else "Auto"


def objects(path):
    try:
        connection = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
        found = connection.execute("SELECT type, name FROM sqlite_master").fetchall()
        connection.close()
        return found
    except sqlite3.Error:
        return []


# ---- the cases

class Case:
    """A log to run everything on, and the vehicles it was made with; the data tool runs on each of
    them, also when the case has broken one."""

    def __init__(self, log, vehicles=VEHICLES):
        self.log = log
        self.vehicles = vehicles


def case_log(folder, name):
    """The path of a case's log, in a folder of the case's own."""
    os.makedirs(os.path.join(folder, name))
    return os.path.join(folder, name, LOG)


def damaged_cases(folder, schema, rng):
    cases = {}

    def new(name):
        cases[name] = Case(case_log(folder, name))
        return cases[name].log

    def normal(name, strict=True, extra_sql=""):
        path = new(name)
        make_log(path, schema, rng, strict=strict, extra_sql=extra_sql)
        return path

    def with_rows(name, auto_rows, strict=True):
        rows = {vehicle: normal_rows(rng, 20) for vehicle in VEHICLES}
        rows["Auto"] += auto_rows
        make_log(new(name), schema, rng, rows=rows, strict=strict)

    def patch(path, offset, data):
        with open(path, "r+b") as f:
            f.seek(offset)
            f.write(data)

    path = normal("damaged-truncated-half")
    os.truncate(path, os.path.getsize(path) // 2)
    os.truncate(normal("damaged-truncated-100"), 100)
    patch(normal("damaged-zeroed-header"), 0, bytes(100))
    path = normal("damaged-garbage-page")
    patch(path, 4096 * 2, bytes(rng.getrandbits(8) for _ in range(4096)))
    path = normal("damaged-garbage-first-page")
    patch(path, 100, bytes(rng.getrandbits(8) for _ in range(3996)))
    normal("damaged-missing-table", extra_sql='DROP VIEW "Motorradgesamt"; DROP TABLE "Motorrad";')
    normal("damaged-missing-table-view-left", extra_sql='DROP TABLE "Motorrad";')
    normal("damaged-missing-view", extra_sql='DROP VIEW "Autogesamt";')
    normal("damaged-view-wrong-columns", extra_sql='DROP VIEW "Autogesamt"; '
           'CREATE VIEW "Autogesamt" AS SELECT \'x\' AS "a", \'y\' AS "b", 3 AS "c";')
    normal("damaged-missing-field", extra_sql='ALTER TABLE "Auto" DROP COLUMN "Getankte Liter"; '
           'DROP VIEW "Autogesamt"; CREATE VIEW "Autogesamt" AS SELECT 0 AS "Gefahrene Kilometer", '
           '0 AS "Getankte Liter";')
    # Half a further vehicle: its table without its view, its view left without its table, a view
    # named like a vehicle's without any table, its table lacking a field.
    table, view = quoted(FURTHER), quoted(summary_view(FURTHER))
    normal("damaged-further-without-view", extra_sql="DROP VIEW %s;" % view)
    normal("damaged-further-view-left", extra_sql="DROP TABLE %s;" % table)
    normal("damaged-view-without-table", extra_sql='CREATE VIEW "Wohnwagengesamt" AS SELECT '
           '0 AS "Gefahrene Kilometer", 0 AS "Getankte Liter";')
    normal("damaged-further-missing-field", extra_sql='DROP VIEW %s; ALTER TABLE %s DROP COLUMN "Getankte Liter"; '
           'CREATE VIEW %s AS SELECT coalesce(sum("Gefahrene Kilometer"), 0) AS "Gefahrene Kilometer", '
           '0 AS "Getankte Liter" FROM %s;' % (view, table, view, table))
    with_rows("damaged-text-in-numbers", [("01.01.2024", "abc", "30,5", "x"), ("02.01.2024", "", None, "7")],
              strict=False)
    with_rows("damaged-blob-in-numbers", [("03.01.2024", b"\x00\x01", 30.0, 7.0)], strict=False)
    with_rows("damaged-date-year-23", [("13.09.0023", 400.0, 30.0, 7.5)])
    with_rows("damaged-date-years-1-200-9999", [("01.01.0001", 400.0, 30.0, 7.5), ("01.01.0200", 400.0, 28.0, 7.0),
                                                ("31.12.9999", 400.0, 32.0, 8.0)])
    with_rows("damaged-date-31-02", [("31.02.2020", 400.0, 30.0, 7.5)])
    with_rows("damaged-date-nul", [("01.02.2020\x00x", 400.0, 30.0, 7.5)])
    with_rows("damaged-date-formula", [("=1+1", 400.0, 30.0, 7.5), ("@SUM(A1)", 410.0, 30.0, 7.31)])
    with_rows("damaged-date-empty-null", [("", 400.0, 30.0, 7.5), (None, 400.0, 30.0, 7.5)])
    with_rows("damaged-infinite", [("01.03.2020", float("inf"), 30.0, 7.5), ("02.03.2020", 400.0, float("-inf"), 7.5),
                                   ("03.03.2020", 400.0, 30.0, float("inf"))])
    with_rows("damaged-huge-1e308", [("01.04.2020", 1e308, 1e308, 1e308), ("02.04.2020", -1e308, 5e-324, 0.0)])
    with_rows("damaged-null-numbers", [("01.05.2020", None, None, None)])
    with_rows("damaged-long-texts", [("1" * 1_000_000, 400.0, 30.0, 7.5), ("ä" * 100_000, 400.0, 30.0, 7.5)])
    open(new("damaged-empty-file"), "wb").close()
    make_log(new("damaged-no-entries"), schema, rng, rows={})
    with open(new("damaged-not-a-database"), "wb") as f:
        f.write(b"Standard Jet DB\x00" + bytes(rng.getrandbits(8) for _ in range(8192)))
    path = normal("damaged-hot-journal")
    with open(path + "-journal", "wb") as f:
        f.write(bytes(rng.getrandbits(8) for _ in range(2048)))
    return cases


def made_cases(folder, schema, rng):
    """Logs made whole with a list of vehicles, then given some SQL: hostile ones and plain ones."""
    further = quoted(FURTHER)
    odd_names = ('Kombi "Alt"', "Anhänger/Achse", "Zeile\nzwei", " Leerzeichen ", "Punkt.", "x" * 200)
    made = [  # (case, vehicles, SQL run on the made log)
        ("hostile-trigger-insert", VEHICLES,
         'CREATE TRIGGER "t" AFTER INSERT ON "Auto" BEGIN DELETE FROM "Motorrad"; END;'),
        ("hostile-trigger-update-delete", VEHICLES,
         'CREATE TRIGGER "u" AFTER UPDATE ON "Auto" BEGIN DELETE FROM "Motorrad"; END; '
         'CREATE TRIGGER "d" AFTER DELETE ON "Auto" BEGIN DELETE FROM "Motorrad"; END;'),
        ("hostile-trigger-further", VEHICLES,
         'CREATE TRIGGER "f" AFTER INSERT ON %s BEGIN DELETE FROM "Auto"; END;' % further),
        ("hostile-extra-table", VEHICLES,
         'CREATE TABLE "Notizen" ("Text" TEXT); INSERT INTO "Notizen" VALUES (\'hallo\');'),
        ("hostile-extra-view", VEHICLES,
         'CREATE VIEW "Alles" AS SELECT * FROM "Auto" UNION ALL SELECT * FROM %s;' % further),
        ("hostile-endless-view", VEHICLES,
         'DROP VIEW "Autogesamt"; CREATE VIEW "Autogesamt" AS WITH RECURSIVE "r"("n") AS '
         '(SELECT 1 UNION ALL SELECT "n" + 1 FROM "r") SELECT (SELECT count(*) FROM "r") AS '
         '"Gefahrene Kilometer", 0 AS "Getankte Liter";'),
        ("hostile-index-expression", VEHICLES,
         'CREATE INDEX "i" ON "Auto" (lower("Datum"), "Gefahrene Kilometer" * 2);'),
        # The engine folds only A-Z: these two are two vehicles, which a case-blind look-up may mix up.
        ("hostile-umlaut-case-twins", VEHICLES + ("Lieferwagen JÖRG",), ""),
        # Names fahrzeug-anlegen refuses, as another program may have made them.
        ("hostile-odd-vehicle-names", VEHICLES + odd_names, ""),
        ("plain-shipped-only", SHIPPED, ""),  # as older logs are
        ("plain-twelve-further", VEHICLES + tuple("Fahrzeug %02d" % n for n in range(2, 13)), ""),
    ]
    cases = {}
    for name, vehicles, extra_sql in made:
        cases[name] = Case(case_log(folder, name), vehicles)
        make_log(cases[name].log, schema, rng, vehicles, extra_sql=extra_sql)
    return cases


def flip_cases(folder, schema, rng, count):
    normal = os.path.join(folder, "normal.mdb")
    make_log(normal, schema, rng)
    with open(normal, "rb") as f:
        data = f.read()
    cases = {}
    for n in range(count):
        flipped = bytearray(data)
        bits = []
        for _ in range(rng.randint(1, 8)):
            bit = rng.randrange(len(data) * 8)
            flipped[bit // 8] ^= 1 << (bit % 8)
            bits.append(bit)
        name = "flip-%03d" % n
        cases[name] = Case(case_log(folder, name))
        with open(cases[name].log, "wb") as f:
            f.write(flipped)
        with open(os.path.join(folder, name, "bits.txt"), "w") as f:
            f.write("bits flipped (byte.bit): %s\n" % ", ".join("%d.%d" % (b // 8, b % 8) for b in bits))
    return cases


# ---- the data tool's runs

def tool_runs(vehicles):
    """(label, arguments, whether it writes to standard output) of every run of the data tool on a log
    with these vehicles: each command on the first shipped vehicle, an export on the second, export,
    import and bericht on every further one, and the three vehicle commands, renaming and removing the
    first further vehicle (which holds entries in a normal log, so that its removal must be refused)."""
    first, second = SHIPPED
    runs = [("export", ["export", "--fahrzeug", first], True),
            ("export --ziel", ["export", "--fahrzeug", second, "--ziel", "motorrad.csv"], False),
            ("import --probelauf", ["import", "neu.csv", "--fahrzeug", first, "--probelauf"], False),
            ("import", ["import", "neu.csv", "--fahrzeug", first], False),
            ("sichern", ["sichern"], False),
            ("pruefen", ["pruefen"], False),
            ("bericht", ["bericht", "--fahrzeug", first, "--ziel", "bericht.pdf"], False)]
    further = [vehicle for vehicle in vehicles if vehicle not in SHIPPED]
    for vehicle in further:
        runs += [("export --fahrzeug %.40r" % vehicle,
                  ["export", "--fahrzeug", vehicle, "--ziel", "fahrzeug.csv"], False),
                 ("import --fahrzeug %.40r" % vehicle, ["import", "neu.csv", "--fahrzeug", vehicle], False),
                 ("bericht --fahrzeug %.40r" % vehicle,
                  ["bericht", "--fahrzeug", vehicle, "--ziel", "bericht.pdf"], False)]
    named = further[0] if further else FURTHER
    return runs + [("fahrzeug-anlegen", ["fahrzeug-anlegen", NEW_VEHICLE], False),
                   ("fahrzeug-umbenennen", ["fahrzeug-umbenennen", named, RENAMED], False),
                   ("fahrzeug-entfernen", ["fahrzeug-entfernen", named], False)]


def rows_expected(before, arguments, code):
    """The rows a log should hold after a run: those before, under the vehicle's new name once
    fahrzeug-umbenennen reported success."""
    if before is None or code != 0 or arguments[0] != "fahrzeug-umbenennen" or arguments[1] not in before:
        return before
    expected = dict(before)
    expected[arguments[2]] = expected.pop(arguments[1])
    return expected


# ---- the run

class Run:
    def __init__(self, args):
        self.args = args
        self.work = tempfile.mkdtemp(prefix="tankverzehr-fault-")
        self.findings = {}  # case -> [(class, text)]
        self.cases_run = set()
        self.sanitized = False
        self.display = None
        self.xvfb = None

    def note(self, case, kind, text):
        self.findings.setdefault(case, []).append((kind, text))
        print("  %-7s %s: %s" % (kind, case, text), flush=True)

    # -- limits

    def limited(self):
        os.setsid()
        if not self.sanitized:
            resource.setrlimit(resource.RLIMIT_AS, (MEMORY_LIMIT, MEMORY_LIMIT))
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))

    def environment(self):
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = "exitcode=99:hard_rss_limit_mb=2048:detect_leaks=0"
        env["UBSAN_OPTIONS"] = "print_stacktrace=1:halt_on_error=1:exitcode=98"
        env["LANG"] = env.get("LANG", "C.UTF-8")
        return env

    def classify_end(self, case, what, code, stderr):
        if code is None:
            self.note(case, "hang", "%s ran past %d s" % (what, self.args.timeout))
            return
        if code < 0:
            self.note(case, "crash", "%s ended by signal %d (%s)" % (what, -code, signal.Signals(-code).name))
        elif code not in (0, 1, 2):
            self.note(case, "crash", "%s ended with exit code %d" % (what, code))
        if "ERROR: AddressSanitizer" in stderr or "runtime error:" in stderr:
            self.note(case, "crash", "%s: sanitizer report: %s" % (what, stderr.strip().splitlines()[0][:200]))
        english = [line for line in stderr.splitlines() if english_line(line)]
        if english:
            self.note(case, "English", "%s: %r" % (what, english[0][:200]))

    # -- the data tool

    def tool(self, case, folder, arguments, stdout_file=None):
        command = [os.path.join(self.args.build, "tankverzehr-daten")] + arguments
        out = open(stdout_file, "wb") if stdout_file else subprocess.DEVNULL
        err_path = os.path.join(folder, "stderr-%s.txt" % arguments[0])
        with open(err_path, "wb") as err:
            process = subprocess.Popen(command, cwd=folder, stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                       env=self.environment(), preexec_fn=self.limited)
            try:
                code = process.wait(timeout=self.args.timeout)
            except subprocess.TimeoutExpired:
                code = None
            # The whole group, the report's own program included, should it have outlived the tool.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            if code is None:
                process.wait()
        if stdout_file:
            out.close()
        with open(err_path, encoding="utf-8", errors="replace") as f:
            stderr = f.read()
        return code, stderr

    def check_definitions(self):
        """Stops the run when fahrzeug-anlegen makes a vehicle otherwise than vehicle_definitions() does:
        the further vehicles of the logs here would then not be the ones users have."""
        folder = os.path.join(self.work, "definitions")
        os.makedirs(folder)
        path = os.path.join(folder, LOG)
        make_log(path, self.args.schema, random.Random(0), SHIPPED, rows={})
        code, stderr = self.tool("definitions", folder, ["fahrzeug-anlegen", FURTHER, "--log", path])
        connection = sqlite3.connect(path)
        made = [sql for (sql,) in connection.execute("SELECT sql FROM sqlite_master WHERE name IN (?, ?) "
                                                     "ORDER BY type", (FURTHER, summary_view(FURTHER)))]
        connection.close()
        if code != 0 or made != vehicle_definitions(FURTHER):
            sys.exit("fahrzeug-anlegen %r ended with %s and made %r\n(expected %r);\nstandard error: %s"
                     % (FURTHER, code, made, vehicle_definitions(FURTHER), stderr.strip()))

    def tool_case(self, case, log_case):
        log = log_case.log
        before = read_log(log)
        for n, (what, arguments, to_stdout) in enumerate(tool_runs(log_case.vehicles)):
            folder = os.path.join(self.work, "runs", case, "%02d-%s" % (n, arguments[0]))
            os.makedirs(folder)
            copy = os.path.join(folder, LOG)
            shutil.copyfile(log, copy)
            if os.path.isfile(log + "-journal"):
                shutil.copyfile(log + "-journal", copy + "-journal")
            with open(os.path.join(folder, "neu.csv"), "w", encoding="utf-8") as f:
                f.write(";".join(FIELDS) + "\r\n" + "".join(";".join(r) + "\r\n" for r in IMPORT_ROWS))
            stdout_file = os.path.join(folder, "stdout.csv") if to_stdout else None
            code, stderr = self.tool(case, folder, arguments + ["--log", copy], stdout_file)
            self.classify_end(case, what, code, stderr)
            after = read_log(copy)
            if before is not None and after is None:
                self.note(case, "loss", "%s: the log was readable before and is not afterwards" % what)
            expected = rows_expected(before, arguments, code)
            gone = missing_rows(expected, after) if before is not None and after is not None else []
            if gone:
                self.note(case, "loss", "%s: %d rows gone or changed, e.g. %s" % (what, len(gone), gone[:3]))
            if code is None:
                continue
            command, stores = arguments[0], arguments[0] == "import" and "--probelauf" not in arguments
            added = sum(len(rows) for rows in (after or {}).values()) - sum(len(rows) for rows in (before or {}).values())
            if added and not stores:
                self.note(case, "odd", "%s changed the number of rows by %d" % (what, added))
            if stores and code == 0 and added != len(IMPORT_ROWS) and before is not None:
                self.note(case, "odd", "%s reported success and added %d rows" % (what, added))
            if stores and code != 0 and added:
                self.note(case, "odd", "%s failed and yet added %d rows" % (what, added))
            if code == 1 and command != "pruefen" and not stderr.strip():
                self.note(case, "odd", "%s ended with 1 and gave no reason on standard error" % what)
            if code == 0 and command == "export" and before is not None:
                self.check_export(case, what, folder, arguments, stdout_file, before)
            if code == 0 and command == "sichern":
                self.check_backup(case, folder, after, log_case.vehicles)
            if code == 0 and command == "bericht":
                pdf = os.path.join(folder, arguments[arguments.index("--ziel") + 1])
                with open(pdf, "rb") as f:
                    ending = f.read()[-1024:] if os.path.isfile(pdf) else b""
                if b"%%EOF" not in ending:
                    self.note(case, "loss", "%s reported success, but its PDF is missing or incomplete" % what)
            if code == 0 and command.startswith("fahrzeug-"):
                self.check_vehicle_command(case, what, arguments, before, copy)
            self.check_leftovers(case, what, folder)

    def check_export(self, case, what, folder, arguments, stdout_file, before):
        vehicle = arguments[arguments.index("--fahrzeug") + 1]
        path = stdout_file or os.path.join(folder, arguments[arguments.index("--ziel") + 1])
        try:
            with open(path, encoding="utf-8-sig", newline="") as f:
                records = [r for r in csv.reader(f, delimiter=";") if r]
        except (OSError, UnicodeDecodeError, csv.Error) as error:
            self.note(case, "loss", "%s reported success, but its file cannot be read: %s" % (what, error))
            return
        if vehicle not in before:
            return  # sqlite3 could not read that table: nothing to compare with
        expected = len(before[vehicle])
        if len(records) - 1 < expected:
            self.note(case, "loss", "%s reported success with %d of %d rows" % (what, len(records) - 1, expected))
        elif len(records) - 1 > expected:
            self.note(case, "odd", "%s wrote %d rows where sqlite3 reads %d" % (what, len(records) - 1, expected))

    def check_backup(self, case, folder, log_rows, vehicles):
        copies = [n for n in os.listdir(folder) if n.startswith("Verbrauch-") and n.endswith(".mdb")]
        if not copies:
            self.note(case, "loss", "sichern reported success but made no file")
            return
        backup = os.path.join(folder, copies[0])
        gone = missing_rows(log_rows, read_log(backup)) if log_rows is not None else []
        if gone:
            self.note(case, "loss", "sichern: the backup lacks %d rows, e.g. %s" % (len(gone), gone[:3]))
        own = set(vehicles) | {summary_view(vehicle) for vehicle in vehicles}
        foreign = [o for o in objects(backup) if o[0] == "trigger" or (o[0] in ("table", "view") and
                   o[1] not in own and not o[1].startswith("sqlite_"))]
        if foreign:
            self.note(case, "odd", "sichern reported a checked backup holding %s" % foreign)

    def check_vehicle_command(self, case, what, arguments, before, log):
        """A vehicle reported as added, renamed or removed has its table and view, or has them no more."""
        command, name = arguments[0], arguments[1]
        if command == "fahrzeug-anlegen":
            present, absent = [name], []
        elif command == "fahrzeug-umbenennen":
            present, absent = [arguments[2]], [name]
        else:
            present, absent = [], [name]
        found = {o[1] for o in objects(log) if o[0] in ("table", "view")}
        lacking = [n for vehicle in present for n in (vehicle, summary_view(vehicle)) if n not in found]
        left = [n for vehicle in absent for n in (vehicle, summary_view(vehicle)) if n in found]
        if lacking or left:
            self.note(case, "loss", "%s reported success, yet the log lacks %s and still holds %s"
                      % (what, lacking, left))
        entries = len((before or {}).get(name, {}))
        if command == "fahrzeug-entfernen" and entries:
            self.note(case, "loss", "%s reported removing a vehicle holding %d entries" % (what, entries))

    def check_leftovers(self, case, what, folder):
        hidden = [n for n in os.listdir(folder) if ".tankverzehr-" in n]
        if hidden:
            self.note(case, "odd", "%s left temporary files %s" % (what, hidden))

    # -- the program on an X server

    def start_display(self):
        self.xvfb = xserver.start_xvfb()
        os.environ.pop("WAYLAND_DISPLAY", None)
        os.environ["QT_QPA_PLATFORM"] = "xcb"
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(runtime, mode=0o700)
        os.environ["XDG_RUNTIME_DIR"] = runtime
        subprocess.run(["setxkbmap", "-layout", "de"], check=True, timeout=30)
        self.program_copy = os.path.join(self.work, "tankverzehr")
        shutil.copy(os.path.join(self.args.build, "tankverzehr"), self.program_copy)

    def x(self, *command, timeout=10):
        try:
            return subprocess.run(command, capture_output=True, text=True, timeout=timeout).stdout.strip()
        except subprocess.TimeoutExpired:
            return ""

    def windows(self, pid):
        """Title by window id of the program's visible windows."""
        found = {}
        for window in self.x("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", ".").split():
            title = self.x("xdotool", "getwindowname", window)
            if title:
                found[window] = title
        return found

    def window(self, pid, title):
        for window, name in self.windows(pid).items():
            if name == title:
                return window
        return None

    def focus(self, pid, title):
        window = self.window(pid, title)
        if window:
            self.x("xdotool", "windowraise", window, "windowfocus", window)
        return window

    def keys(self, *names):
        self.x("xdotool", "key", "--delay", "30", *names)

    def type(self, text):
        self.x("xdotool", "type", "--delay", "30", text)

    def close_boxes(self, case, program, step, settle=0.4):
        """Closes every message box with Return; returns their titles."""
        titles = []
        time.sleep(settle)
        for _ in range(8):
            boxes = {w: t for w, t in self.windows(program.pid).items() if t not in (MAIN, OVERVIEW, EDITOR)}
            if not boxes:
                break
            for window, title in boxes.items():
                titles.append(title)
                self.x("xdotool", "windowraise", window, "windowfocus", window)
                self.keys("Return")
            time.sleep(0.3)
        return titles

    def picture(self, window):
        try:
            return subprocess.run(["import", "-silent", "-window", window, "rgb:-"], capture_output=True,
                                  timeout=10).stdout
        except subprocess.TimeoutExpired:
            return b""

    def answers(self, case, program, step):
        """A key round trip: a digit typed into the main window's litres box must change the window
        within 10 s. False (and a hang noted) when it does not."""
        if program.poll() is not None:
            return False
        late_boxes = []
        changed_late = 0
        for attempt in range(3):
            main = self.focus(program.pid, MAIN)
            if not main:
                self.note(case, "hang", "after %s the main window is gone while the program runs" % step)
                return False
            # Into the screen's corner, clear of the overview and the editor, which stay above it.
            self.x("xdotool", "windowmove", main, "0", "0")
            self.x("xdotool", "mousemove", "--window", main, "72", "116", "click", "1")
            before = self.picture(main)
            self.x("xdotool", "key", "End", "7")
            end = time.monotonic() + 10
            changed = False
            while time.monotonic() < end and program.poll() is None:
                if self.picture(main) != before:
                    changed = True
                    break
                time.sleep(0.2)
            self.x("xdotool", "key", "BackSpace")
            if program.poll() is not None or (changed and attempt == 0 and not late_boxes):
                return True
            if changed:
                changed_late = attempt + 1
                break
            # A message box that came late holds the keys: close it and try again.
            late_boxes.extend(self.close_boxes(case, program, step, settle=0))
        if changed_late:
            self.note(case, "odd", "after %s the main window answered a key only at attempt %d" % (step, changed_late))
            return True
        if late_boxes:
            # Not stuck: it answers, with a box each time.
            self.note(case, "odd", "after %s every key on the main window brought a message box (%s)"
                      % (step, ", ".join(late_boxes)))
            return True
        subprocess.run(["import", "-window", "root", os.path.join(self.work, "gui", case, "hang.png")],
                       stderr=subprocess.DEVNULL, timeout=30)
        self.note(case, "hang", "after %s the main window did not answer a key in 3 tries of 10 s (no message box; "
                  "windows: %s)" % (step, sorted(self.windows(program.pid).values())))
        return False

    def start_program(self, case, folder):
        program_path = os.path.join(folder, "tankverzehr")
        try:
            os.link(self.program_copy, program_path)
        except OSError:
            shutil.copy(self.program_copy, program_path)
        err = open(os.path.join(folder, "stderr-program.txt"), "wb")
        program = subprocess.Popen(["./tankverzehr"], cwd=folder, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=err, env=self.environment(),
                                   preexec_fn=self.limited)
        err.close()
        end = time.monotonic() + 15
        while time.monotonic() < end and program.poll() is None and not self.windows(program.pid):
            time.sleep(0.1)
        return program

    def stop_program(self, case, program, folder):
        code = program.poll()
        if code is None:
            program.kill()
            program.wait()
        else:
            with open(os.path.join(folder, "stderr-program.txt"), encoding="utf-8", errors="replace") as f:
                stderr = f.read()
            self.classify_end(case, "the program", code, stderr)
            if code == 0:
                self.note(case, "crash", "the program ended by itself during the walk")

    def step(self, case, program, what, action):
        """Runs one step of the walk; False once the program is gone or does not answer."""
        if program.poll() is not None:
            return False
        action()
        boxes = self.close_boxes(case, program, what)
        if boxes:
            self.gui_boxes.setdefault(case, []).append("%s: %s" % (what, ", ".join(boxes)))
        return self.answers(case, program, what)

    def open_editor(self, program):
        if self.focus(program.pid, OVERVIEW):
            time.sleep(0.3)
            self.keys("Down", "space", "Tab", "space")

    def gui_case(self, case, log):
        folder = os.path.join(self.work, "gui", case)
        os.makedirs(folder)
        shutil.copyfile(log, os.path.join(folder, LOG))
        if os.path.isfile(log + "-journal"):
            shutil.copyfile(log + "-journal", os.path.join(folder, LOG + "-journal"))
        before = read_log(os.path.join(folder, LOG))
        vehicle = first_listed(os.path.join(folder, LOG))
        program = self.start_program(case, folder)
        deleted = [False]

        def record():
            self.focus(program.pid, MAIN)
            self.x("xdotool", "mousemove", "--window", self.window(program.pid, MAIN) or "0", "72", "116",
                   "click", "1")
            self.keys("ctrl+a")
            self.type("30")
            self.keys("Tab", "ctrl+a")
            self.type("400")
            self.keys("alt+b")

        def overview():
            self.focus(program.pid, MAIN)
            self.keys("alt+udiaeresis")

        def store():
            self.open_editor(program)
            time.sleep(0.3)
            if self.focus(program.pid, EDITOR):
                self.keys("alt+udiaeresis")

        def delete():
            self.open_editor(program)
            time.sleep(0.3)
            if self.focus(program.pid, EDITOR):
                deleted[0] = True
                self.keys("alt+l")

        walk = [("start", lambda: None), ("recording", record), ("overview", overview),
                ("storing in the editor", store), ("overview again", overview), ("deleting in the editor", delete)]
        for what, action in walk:
            if not self.step(case, program, what, action):
                break
        self.stop_program(case, program, folder)
        after = read_log(os.path.join(folder, LOG))
        self.check_gui_rows(case, before, after, deleted[0], vehicle=vehicle)

    def check_gui_rows(self, case, before, after, deleted, what="the walk", stored=True, vehicle="Auto"):
        if before is not None and after is None:
            self.note(case, "loss", "%s: the log was readable before and is not afterwards" % what)
            return
        gone = [g for g in missing_rows(before, after)]
        if deleted:
            # The walk deleted one entry of the vehicle it was on; which one depends on the row the
            # overview chose.
            deleted_rows = [g for g in gone if g[0] == vehicle and g[2] == "gone"]
            if len(deleted_rows) == 1:
                gone.remove(deleted_rows[0])
        changed = [g for g in gone if g[0] == vehicle and g[2] == "changed"]
        if len(changed) == 1 and stored:
            # The editor stored the chosen entry's texts back: a number may come back in its
            # own rounding. Noted, not counted.
            self.note(case, "odd", "%s: the stored entry changed: %s" % (what, changed[0]))
            gone.remove(changed[0])
        if gone:
            self.note(case, "loss", "%s: %d rows gone or changed, e.g. %s" % (what, len(gone), gone[:4]))

    def replaced_case(self, case, schema, rng, how):
        folder = os.path.join(self.work, "gui", case)
        os.makedirs(folder)
        log = os.path.join(folder, LOG)
        make_log(log, schema, rng)
        other = os.path.join(self.work, "other-%s.mdb" % case)
        make_log(other, schema, rng)
        program = self.start_program(case, folder)
        ok = self.step(case, program, "overview", lambda: (self.focus(program.pid, MAIN),
                                                            self.keys("alt+udiaeresis")))
        ok = ok and self.step(case, program, "editor", lambda: self.open_editor(program))

        def type_kilometres():
            editor = self.focus(program.pid, EDITOR)
            if editor:
                self.x("xdotool", "mousemove", "--window", editor, "150", "86", "click", "1")
                self.keys("ctrl+a")
                self.type("555")

        ok = ok and self.step(case, program, "typing kilometres in the editor", type_kilometres)
        aside = os.path.join(folder, "Verbrauch-weg.mdb")
        before = read_log(log)
        if how == "renamed-over":
            before = read_log(other)
            os.rename(other, log)
        elif how == "folder":
            os.rename(log, aside)
            os.mkdir(log)
        elif how == "dangling-symlink":
            os.rename(log, aside)
            os.symlink(os.path.join(folder, "gibt-es-nicht.mdb"), log)
        elif how == "deleted":
            os.unlink(log)
            before = None

        def store():
            if self.focus(program.pid, EDITOR):
                self.keys("alt+udiaeresis")

        def record():
            self.focus(program.pid, MAIN)
            self.keys("ctrl+a")
            self.type("30")
            self.keys("Tab", "ctrl+a")
            self.type("400")
            self.keys("alt+b")

        for what, action in (("storing the typed kilometres after the file changed", store),
                             ("the overview activated", lambda: self.focus(program.pid, OVERVIEW)),
                             ("the editor activated", lambda: self.focus(program.pid, EDITOR)),
                             ("recording", record), ("overview again", lambda: (self.focus(program.pid, MAIN),
                                                                                 self.keys("alt+udiaeresis")))):
            if not ok or not self.step(case, program, what, action):
                break
        self.stop_program(case, program, folder)
        if how == "renamed-over":
            self.check_gui_rows(case, before, read_log(log), False, "the log put in its place", stored=False)
        elif how in ("folder", "dangling-symlink"):
            self.check_gui_rows(case, before, read_log(aside), False, "the log moved aside", stored=False)

    # -- the whole

    def run(self):
        rng = random.Random(self.args.seed)
        with open(os.path.join(self.args.build, "tankverzehr-daten"), "rb") as f:
            self.sanitized = b"__asan_init" in f.read()
        self.check_definitions()
        cases_folder = os.path.join(self.work, "cases")
        os.makedirs(cases_folder)
        cases = {}
        cases.update(damaged_cases(cases_folder, self.args.schema, rng))
        cases.update(made_cases(cases_folder, self.args.schema, rng))
        cases.update(flip_cases(cases_folder, self.args.schema, rng, self.args.count))
        self.gui_boxes = {}
        gui_cases = list(cases)
        if self.args.gui_flips is not None:
            flips = [c for c in gui_cases if c.startswith("flip-")]
            gui_cases = [c for c in gui_cases if not c.startswith("flip-")] + flips[:self.args.gui_flips]
        print("work folder %s; %d cases with the data tool, %d with the program (+4 replaced files)%s"
              % (self.work, len(cases), 0 if self.args.no_gui else len(gui_cases),
                 ", sanitized build" if self.sanitized else ""), flush=True)
        started = time.monotonic()
        for n, (case, made) in enumerate(cases.items()):
            print("[%d/%d %.0f s] %s" % (n + 1, len(cases), time.monotonic() - started, case), flush=True)
            self.cases_run.add(case)
            self.tool_case(case, made)
        if not self.args.no_gui:
            self.start_display()
            for n, case in enumerate(gui_cases):
                print("[program %d/%d %.0f s] %s" % (n + 1, len(gui_cases), time.monotonic() - started, case),
                      flush=True)
                self.gui_case(case, cases[case].log)
            for how in ("renamed-over", "folder", "dangling-symlink", "deleted"):
                case = "replaced-" + how
                print("[program %.0f s] %s" % (time.monotonic() - started, case), flush=True)
                self.cases_run.add(case)
                self.replaced_case(case, self.args.schema, rng, how)
        return self.summary(cases, time.monotonic() - started)

    def summary(self, cases, seconds):
        os.makedirs(self.args.out, exist_ok=True)
        lines = []
        counts = {kind: 0 for kind in CLASSES}
        for case, found in self.findings.items():
            for kind in {k for k, _ in found}:
                counts[kind] += 1
        for kind in CLASSES:
            lines.append("%-8s %d cases" % (kind, counts[kind]))
        lines.append("%d cases: %d hangs, %d crashes, %d losses, %d English (%d odd; %.0f s, seed %s)"
                     % (len(self.cases_run), counts["hang"], counts["crash"], counts["loss"], counts["English"],
                        counts["odd"], seconds, self.args.seed))
        failing = sorted(case for case, found in self.findings.items()
                         if any(k in ("hang", "crash", "loss", "English") for k, _ in found))
        if failing:
            lines.append("failing cases:")
        for case in sorted(self.findings):
            lines.append(("  %s:" if case in failing else "  %s (odd only):") % case)
            lines.extend("    %s: %s" % item for item in self.findings[case])
            kept = os.path.join(self.args.out, case)
            for source in (os.path.join(self.work, "cases", case), os.path.join(self.work, "runs", case),
                           os.path.join(self.work, "gui", case)):
                if os.path.isdir(source):
                    shutil.copytree(source, os.path.join(kept, os.path.basename(os.path.dirname(source))),
                                    ignore=shutil.ignore_patterns("tankverzehr", "*.pdf"), symlinks=True,
                                    dirs_exist_ok=True)
        text = "\n".join(lines) + "\n"
        with open(os.path.join(self.args.out, "summary.txt"), "w", encoding="utf-8") as f:
            f.write(text)
        print(text, end="")
        return 1 if counts["hang"] or counts["crash"] or counts["loss"] else 0

    def cleanup(self):
        if self.xvfb:
            self.xvfb.terminate()
            try:
                self.xvfb.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.xvfb.kill()
        if not self.args.keep:
            shutil.rmtree(self.work, ignore_errors=True)


def english_line(line):
    line = line.strip()
    if not line or line.startswith(ENGINE_LINE) or line.startswith("    "):
        return False
    if re.search("[äöüÄÖÜß]", line):
        return False
    return not any(word.lower() in WORDS for word in re.findall(r"[A-Za-z]+", line))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", required=True, help="the folder with tankverzehr and tankverzehr-daten")
    parser.add_argument("--schema", required=True, help="logstore/schema.sql")
    parser.add_argument("--seed", default="1")
    parser.add_argument("--count", type=int, default=100, help="bit-flipped logs")
    parser.add_argument("--out", required=True, help="summary and the failing cases' files")
    parser.add_argument("--timeout", type=int, default=60, help="seconds for each command")
    parser.add_argument("--no-gui", action="store_true", help="the data tool only")
    parser.add_argument("--gui-flips", type=int, help="run the program on only this many bit-flipped logs")
    parser.add_argument("--keep", action="store_true", help="keep the work folder")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    args.schema = os.path.abspath(args.schema)
    run = Run(args)
    try:
        return run.run()
    finally:
        run.cleanup()


if __name__ == "__main__":
    sys.exit(main())
