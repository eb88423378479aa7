// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandLine.h"

#include "Failure.h"
#include "ForeignLog.h"
#include "LogNames.h"
#include "ProgramDirectory.h"

#include <QHash>
#include <QList>
#include <algorithm>

namespace datatool {

namespace {

using Command = CommandLine::Command;

// The name shown in every usage line and in the help's heading, put in through %1.
const QString programName = QStringLiteral("tankverzehr-daten");

// The commands in the order the help lists them.
struct CommandEntry {
    // Matched exactly and case-sensitively by findCommand, so "Export" is an unknown command.
    QString name;
    Command command;
    QString arguments;   // how the help shows the arguments after the name
    // parse rejects a line with fewer positional arguments than this, giving `missing` as the
    // reason; fahrzeug-umbenennen needs exactly 2.
    qsizetype least = 0; // arguments that must be given
    // With more positional arguments than this, parse names the first surplus one, the one at
    // index `most`.
    qsizetype most = 0;  // arguments that may be given
    QString missing;     // the reason when fewer than `least` are given
    QString description; // lines of the help; %1 the log's first vehicle, %2 the shipped ones
};

// Built once on the first call and shared from then on. Its order is the order of the command
// blocks in helpText.
const QList<CommandEntry> &commands()
{
    // clang-format off
    static const QList<CommandEntry> table{
        {QStringLiteral("export"), Command::Export, {}, 0, 0, {}, QStringLiteral(
            "Schreibt das Log des Fahrzeugs (Vorgabe: %1) in gespeicherter Reihenfolge als CSV-Datei,\n"
            "ohne --ziel auf die Standardausgabe. Mit ';' (Vorgabe): Dezimalkomma, UTF-8 mit BOM, für\n"
            "Tabellenkalkulationen mit deutschen Einstellungen; mit ',': Dezimalpunkt, UTF-8 ohne BOM.")},
        {QStringLiteral("import"), Command::Import, QStringLiteral("DATEI"), 1, 1,
         QStringLiteral("Es fehlt die Datei, die eingelesen werden soll."), QStringLiteral(
            "Hängt die Zeilen einer CSV-Datei an das Log an: alle oder keine. Liest die Ausgabe von "
            "export,\n"
            "Dateien aus Tabellenkalkulationen (';' oder Tabulator; UTF-8, Windows-1252 oder UTF-16)\n"
            "und die Ausgabe von mdb-export. Die erste Zeile nennt die Felder: Datum, Gefahrene\n"
            "Kilometer, Getankte Liter, Verbrauch auf 100 km in Liter; weitere Spalten werden\n"
            "nicht übernommen. Ein leerer Verbrauch wird berechnet. Datum: TT.MM.JJJJ, auch TT.MM.JJ\n"
            "(20JJ, oder 19JJ, wo 20JJ nach diesem Jahr läge) und mit der Uhrzeit 00:00:00.\n"
            "Zahlen in Dateien mit ';': Dezimalkomma (45,5), der Punkt nur zwischen Tausendergruppen\n"
            "(1.234,5). In Dateien mit ',': Dezimalpunkt (45.5) ohne Tausendertrennung; ein Komma ohne\n"
            "Punkt gilt dort auch als Dezimalkomma.\n"
            "Exporte von Spritmonitor (CSV), Fuelio (CSV-Sicherung) und LubeLogger (CSV) werden an\n"
            "der Kopfzeile erkannt: aus Kilometerständen werden die Strecken von vollem zu vollem Tank,\n"
            "Teiltankungen zählen zur nächsten vollen, nach einer vergessenen Tankung beginnt eine neue "
            "Kette.")},
        {QStringLiteral("sichern"), Command::Backup, QStringLiteral("[ZIEL]"), 0, 1, {}, QStringLiteral(
            "Legt eine geprüfte Kopie des Logs an, auch während das Programm es offen hat; ohne ZIEL als\n"
            "Verbrauch-JJJJ-MM-TT.mdb neben dem Log. Eine vorhandene Datei wird nie überschrieben.")},
        {QStringLiteral("pruefen"), Command::Check, {}, 0, 0, {}, QStringLiteral(
            "Prüft die Datei, ihre Tabellen, Felder und Abfragen und jeden gespeicherten Wert; jedes\n"
            "Problem steht auf einer Zeile, unplausible Tankungen als Warnung.")},
        {QStringLiteral("bericht"), Command::Report, {}, 0, 0, {}, QStringLiteral(
            "Schreibt einen PDF-Bericht (A4): Summen und Durchschnitt, Verbrauch je Tankung mit\n"
            "gleitendem Durchschnitt, eine Tabelle je Jahr und der letzten zwölf Monate, die beste und\n"
            "die schlechteste Tankung. Ohne --ziel in den Ordner Dokumente.")},
        {QStringLiteral("fahrzeug-anlegen"), Command::AddVehicle, QStringLiteral("NAME"), 1, 1,
         QStringLiteral("Es fehlt der Name des Fahrzeugs."), QStringLiteral(
            "Legt ein weiteres Fahrzeug an: sein Log und seine Abfrage NAMEgesamt. Höchstens 30\n"
            "Zeichen, keines von \\ / : * ? \" < > |, kein Name, den es in der Datenbank schon gibt\n"
            "(in welcher Schreibung auch immer).")},
        {QStringLiteral("fahrzeug-entfernen"), Command::RemoveVehicle, QStringLiteral("NAME"), 1, 1,
         QStringLiteral("Es fehlt der Name des Fahrzeugs."),
         QStringLiteral("Entfernt ein Fahrzeug mit seiner Abfrage, nur wenn sein Log leer ist; nie %2.")},
        {QStringLiteral("fahrzeug-umbenennen"), Command::RenameVehicle, QStringLiteral("ALT NEU"), 2, 2,
         QStringLiteral("Es fehlen der alte und der neue Name des Fahrzeugs."),
         QStringLiteral("Benennt ein Fahrzeug und seine Abfrage um; nie %2.")},
        {QStringLiteral("hilfe"), Command::Help, {}, 0, 0, {}, QStringLiteral("Zeigt diesen Text.")},
    };
    // clang-format on
    return table;
}

// How an option takes its value. None is a plain flag. Text takes the rest after '=' or else the
// next argument. Vehicle parses like Text, but the help shows the log's vehicle names joined by
// '|' in place of a value name.
enum class Value { None, Text, Vehicle };

// The options in the order each command's line in the help shows them. An option without
// commands belongs to every command.
enum class Option {
    Vehicle,
    Target,
    Separator,
    DryRun,
    Duplicates,
    Implausible,
    Format,
    Verbose,
    Show,
    Log,
    Notify
};

// One row of the option table. An empty `commands` means the option belongs to every command, as
// belongsTo tests.
struct OptionEntry {
    Option key;
    QString name;
    Value value = Value::None;
    QString valueName; // in the help; the vehicle's value names the log's vehicles
    QList<Command> commands;
    // Commands for which the option must be given; the help then shows it without brackets. This
    // is checked in chooseVehicle rather than in parse, so the reason can list the log's vehicles.
    QList<Command> requiredIn;
    QString help; // lines of the help
};

// A static table built once. Its order is the order in which each command's synopsis and option
// lines show the options. Each of the eleven Option values has exactly one row.
const QList<OptionEntry> &options()
{
    using enum Command;
    // clang-format off
    static const QList<OptionEntry> table{
        {Option::Vehicle, QStringLiteral("--fahrzeug"), Value::Vehicle, {}, {Export, Import, Report},
         {Import},
         QStringLiteral("das Fahrzeug, in beliebiger Schreibung")},
        {Option::Target, QStringLiteral("--ziel"), Value::Text, QStringLiteral("DATEI"), {Export, Report}, {},
         QStringLiteral("die Datei, die geschrieben wird (beim Bericht eine PDF-Datei)")},
        {Option::Separator, QStringLiteral("--trennzeichen"), Value::Text, QStringLiteral("';'|','"),
         {Export}, {},
         QStringLiteral("das Trennzeichen der Spalten")},
        {Option::DryRun, QStringLiteral("--probelauf"), Value::None, {}, {Import}, {},
         QStringLiteral("prüft alles und zeigt, was gespeichert würde, ohne zu speichern (bei Exporten\n"
                        "anderer Apps auch die Ketten)")},
        {Option::Duplicates, QStringLiteral("--doppelte-zulassen"), Value::None, {}, {Import}, {},
         QStringLiteral("speichert auch Zeilen, die es im Log schon gibt (Datum, Kilometer, Liter)")},
        {Option::Implausible, QStringLiteral("--unplausible-zulassen"), Value::None, {}, {Import}, {},
         QStringLiteral("speichert auch unplausible Tankungen (mehr als 3.000 km oder\n"
                        "300 Liter, unter 1 oder über 60 Liter pro 100 km, ein Verbrauch,\n"
                        "der nicht zu Litern und Kilometern passt) und zählt sie")},
        {Option::Format, QStringLiteral("--format"), Value::Text,
         QStringLiteral("spritmonitor|fuelio|lubelogger"), {Import}, {},
         QStringLiteral("die Datei muss ein Export dieser App sein")},
        {Option::Verbose, QStringLiteral("--ausfuehrlich"), Value::None, {}, {Check}, {},
         QStringLiteral("zeigt dazu die Meldungen der Datenbank")},
        {Option::Show, QStringLiteral("--anzeigen"), Value::None, {}, {Report}, {},
         QStringLiteral("öffnet den Bericht danach mit dem Betrachter des Desktops")},
        {Option::Log, QStringLiteral("--log"), Value::Text, QStringLiteral("PFAD"), {}, {},
         QStringLiteral("das Log an PFAD statt Verbrauch.mdb neben dem Programm (wird nie angelegt)")},
        {Option::Notify, QStringLiteral("--benachrichtigen"), Value::None, {}, {}, {},
         QStringLiteral("meldet das Ergebnis zusätzlich als Benachrichtigung auf dem Desktop")},
    };
    // clang-format on
    return table;
}

// A linear search of the short option table. Because every Option value has a row, the assertion
// (active in debug builds only) never fires for the keys used here.
const OptionEntry &option(Option key)
{
    const auto found = std::find_if(options().cbegin(), options().cend(),
                                    [key](const OptionEntry &entry) { return entry.key == key; });
    Q_ASSERT(found != options().cend());
    return *found;
}

const QString &optionName(Option key)
{
    return option(key).name;
}

// Global options such as --log and --benachrichtigen have no command list, so they pass for any
// command.
bool belongsTo(const OptionEntry &option, Command command)
{
    return option.commands.isEmpty() || option.commands.contains(command);
}

// The whole name including "--" must match. parse therefore cuts "--ziel=a.csv" at the '=' before
// looking it up.
const OptionEntry *findOption(const QString &name)
{
    for (const OptionEntry &option : options())
        if (option.name == name)
            return &option;
    return nullptr;
}

const CommandEntry *findCommand(const QString &name)
{
    for (const CommandEntry &entry : commands())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// Checked before any other handling of an argument. The first help word ends parsing, but an error
// in an earlier argument has already been thrown by then.
bool isHelp(const QString &argument)
{
    return argument == QLatin1String("-h") || argument == QLatin1String("--help") ||
           argument == QLatin1String("--hilfe");
}

// The reason is followed by a second line with the call and a pointer to "hilfe". The returned
// core::Failure is thrown by parse, and chooseVehicle takes only its message.
core::Failure usage(const QString &problem)
{
    return core::Failure(
        problem + QStringLiteral("\nAufruf: %1 BEFEHL [OPTIONEN]; mehr mit: %1 hilfe").arg(programName));
}

} // namespace

// Options may come before or after the command and its arguments. The loop therefore only collects
// the command, the positional arguments and the options. Checks that depend on the command follow
// once the command is known.
CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    QString commandName;
    QStringList positionals;
    QHash<QString, QString> values;
    QStringList given;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // A default CommandLine has command Help, so "-h" anywhere shows the help whatever else is
        // on the line.
        if (isHelp(argument))
            return CommandLine{};
        // Any word not starting with "--" is a positional argument, and so is the bare "--". The
        // first such word is the command name.
        if (!argument.startsWith(QLatin1String("--")) || argument == QLatin1String("--")) {
            if (commandName.isEmpty())
                commandName = argument;
            else
                positionals << argument;
            continue;
        }
        // The line is split at the first '=' only, so "--ziel=a=b.pdf" gives the name "--ziel" and
        // the value "a=b.pdf".
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? argument : argument.left(equals);
        const OptionEntry *option = findOption(name);
        // Without '=', the value is the next argument even if it starts with "--". For example,
        // "--ziel --probelauf" takes "--probelauf" as the file name and skips it as an option.
        if (option && option->value != Value::None) {
            QString value;
            // "--ziel=" yields an empty value. For --log and --ziel, the checks after the loop
            // reject it.
            if (equals >= 0)
                value = argument.mid(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments.at(++i);
            else
                throw usage(QStringLiteral("Nach %1 fehlt der Wert.").arg(name));
            // The second --ziel is refused whether it came with '=' or as a separate argument,
            // since `given` stores the bare name.
            if (given.contains(name))
                throw usage(QStringLiteral("Die Option %1 ist doppelt angegeben.").arg(name));
            values.insert(name, value);
        } else if (option && equals < 0) {
            if (given.contains(name))
                throw usage(QStringLiteral("Die Option %1 ist doppelt angegeben.").arg(name));
        } else {
            throw usage(QStringLiteral("Die Option \"%1\" gibt es nicht.").arg(argument));
        }
        // Names are kept in the order given, so the command check below reports the first option
        // that does not fit.
        given << name;
    }

    if (commandName.isEmpty())
        throw usage(QStringLiteral("Es fehlt der Befehl (export, import, sichern, pruefen, bericht oder "
                                   "fahrzeug-anlegen, -entfernen, -umbenennen)."));
    const CommandEntry *entry = findCommand(commandName);
    if (!entry)
        throw usage(QStringLiteral("Den Befehl \"%1\" gibt es nicht.").arg(commandName));
    line.command = entry->command;

    // Only names that findOption found reach `given`, so dereferencing the result is sound.
    for (const QString &name : std::as_const(given)) {
        if (!belongsTo(*findOption(name), line.command))
            throw usage(QStringLiteral("Die Option %1 gibt es für \"%2\" nicht.").arg(name, commandName));
    }

    // Example: "sichern a b" has most 1 and two positionals, so the reason names "b", the argument
    // at index 1.
    if (positionals.size() > entry->most)
        throw usage(QStringLiteral("Unerwartetes Argument \"%1\".").arg(positionals.at(entry->most)));
    if (positionals.size() < entry->least)
        throw usage(entry->missing);
    // The checks above make the accesses safe. Import and the vehicle commands have at least one
    // positional, fahrzeug-umbenennen has two, and sichern's optional target reads as empty when
    // absent.
    switch (line.command) {
    case Command::Import:
        line.file = positionals.first();
        break;
    case Command::Backup:
        line.target = positionals.value(0);
        break;
    case Command::RenameVehicle:
        line.newName = positionals.at(1);
        // The old name of fahrzeug-umbenennen goes into `vehicle`, like the single name of the
        // other two vehicle commands.
        [[fallthrough]];
    case Command::AddVehicle:
    case Command::RemoveVehicle:
        line.vehicle = positionals.first();
        break;
    default:
        break;
    }

    // Both lambdas look up by the option's name text, the same key the loop stored under.
    const auto isGiven = [&](Option key) { return given.contains(optionName(key)); };
    const auto value = [&](Option key) { return values.value(optionName(key)); };
    // An absent --log leaves this empty, which logFile reads as "the log beside the program". An
    // explicitly empty path is refused instead.
    line.givenLogFile = value(Option::Log);
    if (isGiven(Option::Log) && line.givenLogFile.isEmpty())
        throw usage(QStringLiteral("Nach --log fehlt der Pfad der Datenbank."));
    // --fahrzeug belongs only to export, import and bericht. It therefore never overwrites a name
    // taken from the positionals of the vehicle commands.
    line.vehicleGiven = isGiven(Option::Vehicle);
    if (line.vehicleGiven)
        line.vehicle = value(Option::Vehicle);
    if (isGiven(Option::Target)) {
        line.target = value(Option::Target);
        if (line.target.isEmpty())
            throw usage(QStringLiteral("Nach --ziel fehlt der Dateiname."));
    }
    // Without --trennzeichen the separator is ';', which the help describes as the format for
    // German spreadsheet settings.
    const QString separator = isGiven(Option::Separator) ? value(Option::Separator) : QStringLiteral(";");
    if (separator != QLatin1String(";") && separator != QLatin1String(","))
        throw usage(QStringLiteral("Als Trennzeichen gibt es nur ';' und ','."));
    line.separator = separator == QLatin1String(";") ? ';' : ',';
    // Left empty when --format is absent. When it is given, a core::Failure from ForeignLog::named
    // becomes a usage failure, so it carries the call line and leads to exit code 2.
    line.format = value(Option::Format);
    if (isGiven(Option::Format)) {
        try {
            ForeignLog::named(line.format);
        } catch (const core::Failure &failure) {
            throw usage(failure.message());
        }
    }
    // Each flag is true only when its option appears on the line.
    line.dryRun = isGiven(Option::DryRun);
    line.allowDuplicates = isGiven(Option::Duplicates);
    line.takeImplausible = isGiven(Option::Implausible);
    line.verbose = isGiven(Option::Verbose);
    line.show = isGiven(Option::Show);
    line.notify = isGiven(Option::Notify);
    return line;
}

// True for export, import and bericht, the commands listed for --fahrzeug.
bool CommandLine::takesVehicle() const
{
    return option(Option::Vehicle).commands.contains(command);
}

// Reports a wrong call by returning its reason rather than throwing, so the caller can turn it
// into exit code 2.
std::optional<QString> CommandLine::chooseVehicle(const QStringList &vehicles)
{
    // "A, B und C"
    const auto listed = [&](const QString &each, const QString &last) {
        // Example: with each "%1", last " und " and vehicles Golf, Polo and Bus, this gives "Golf,
        // Polo und Bus". A single vehicle gives just its name, and none gives an empty text.
        QStringList names;
        for (const QString &vehicle : vehicles)
            names << each.arg(vehicle);
        const QString final = names.isEmpty() ? QString() : names.takeLast();
        return names.isEmpty() ? final : names.join(QStringLiteral(", ")) + last + final;
    };
    // With Golf and Polo in the log, the reason reads "... muss --fahrzeug Golf oder --fahrzeug
    // Polo angegeben werden." The text still carries the usage line.
    if (option(Option::Vehicle).requiredIn.contains(command) && !vehicleGiven)
        return usage(QStringLiteral("Beim Einlesen muss %1 angegeben werden.")
                         .arg(listed(optionName(Option::Vehicle) + QStringLiteral(" %1"),
                                     QStringLiteral(" oder "))))
            .message();
    // Without --fahrzeug, the first vehicle in the given list is used. With no vehicles at all,
    // the call ends in the unknown-vehicle reason below with an empty name.
    if (!vehicleGiven && !vehicles.isEmpty()) {
        vehicle = vehicles.first();
        return std::nullopt;
    }
    // The log's own spelling first: a log may hold names that differ only in case.
    if (vehicles.contains(vehicle))
        return std::nullopt;
    // The first vehicle in the log's order that matches ignoring case wins, and `vehicle` takes
    // the log's spelling.
    for (const QString &known : vehicles) {
        if (known.compare(vehicle, Qt::CaseInsensitive) == 0) {
            vehicle = known;
            return std::nullopt;
        }
    }
    return usage(QStringLiteral("Das Fahrzeug \"%1\" gibt es nicht: erlaubt sind %2.")
                     .arg(vehicle, listed(QStringLiteral("%1"), QStringLiteral(" und "))))
        .message();
}

// Reads the program's folder only when --log was not given.
QString CommandLine::logFile() const
{
    return givenLogFile.isEmpty() ? core::ProgramDirectory::logFile() : givenLogFile;
}

namespace {

// A call as the help shows it: the name, its arguments, then its options, wrapped before the
// width with the rest under the first argument.
QString synopsis(const QString &indent, const QString &name, const QStringList &parts)
{
    // Wrap width in characters. The continuation indent equals indent plus name plus one space, so
    // wrapped parts line up under the first argument. With "  " and "export" it is 9 spaces.
    constexpr qsizetype width = 110;
    QString text = indent + name;
    qsizetype lineStart = 0;
    const QString continuation = QString(indent.size() + name.size() + 1, QLatin1Char(' '));
    for (const QString &part : parts) {
        // The +1 counts the space before the part.
        if (text.size() - lineStart + 1 + part.size() > width &&
            text.size() - lineStart > continuation.size()) {
            text += QLatin1Char('\n');
            lineStart = text.size();
            text += continuation + part;
        } else {
            text += QLatin1Char(' ') + part;
        }
    }
    return text + QLatin1Char('\n');
}

// Lines of text under each other, each after the indent.
QString indented(const QString &indent, const QString &lines)
{
    // Each line, empty ones too, gets the indent and its own line feed. A description's trailing
    // text therefore never runs into the option lines.
    QString text;
    for (const QString &line : lines.split(QLatin1Char('\n')))
        text += indent + line + QLatin1Char('\n');
    return text;
}

// One line per option: the name, then its help beside it.
QString optionLines(const QString &indent, const QList<const OptionEntry *> &listed)
{
    // The option names are padded to this column, and continuation lines of a help text get the
    // same 24 spaces. leftJustified does not cut a longer name; it pushes that line's text to the
    // right.
    constexpr qsizetype column = 24;
    QString text;
    for (const OptionEntry *option : listed) {
        const QStringList lines = option->help.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i)
            text += indent + (i == 0 ? option->name : QString()).leftJustified(column) + lines.at(i) +
                    QLatin1Char('\n');
    }
    return text;
}

} // namespace

QString CommandLine::helpText(const QStringList &vehicles)
{
    // Used as the value of --fahrzeug, e.g. "--fahrzeug Golf|Polo".
    const QString choice = vehicles.join(QLatin1Char('|'));
    const auto shownCall = [&](const OptionEntry &option, Command command) {
        const QString call = option.value == Value::None ? option.name
                             : option.value == Value::Vehicle
                                 ? option.name + QLatin1Char(' ') + choice
                                 : option.name + QLatin1Char(' ') + option.valueName;
        // Only a required option is shown bare: --fahrzeug under import. Every other option is
        // shown in brackets.
        return option.requiredIn.contains(command) ? call : QLatin1Char('[') + call + QLatin1Char(']');
    };
    const QString indent = QStringLiteral("  ");
    const QString inner = QStringLiteral("      ");

    QString text =
        QStringLiteral("%1 – das Verbrauchslog \"Verbrauch.mdb\" aus- und einlesen, sichern, prüfen "
                       "und als Bericht zeigen\n\nAufruf: %1 BEFEHL [OPTIONEN]\n\nBefehle:\n")
            .arg(programName);
    // Each command gets a wrapped synopsis, its indented description, and then one line per option
    // of its own.
    for (const CommandEntry &entry : commands()) {
        QStringList parts;
        if (!entry.arguments.isEmpty())
            parts << entry.arguments;
        QList<const OptionEntry *> own;
        for (const OptionEntry &option : options()) {
            // Only options that name the command are listed here. Global options, with an empty
            // list, are gathered once after all commands.
            if (option.commands.contains(entry.command)) {
                parts << shownCall(option, entry.command);
                own << &option;
            }
        }
        text += synopsis(indent, entry.name, parts);
        // With no vehicles, %1 becomes an empty text.
        QString description = entry.description;
        // The vehicle's name last, so that a name holding "%2" is shown as it is.
        description
            .replace(QLatin1String("%2"), core::LogNames::standardVehicles().join(QStringLiteral(" oder ")))
            .replace(QLatin1String("%1"), vehicles.value(0));
        text += indented(inner, description) + optionLines(inner, own);
    }

    QStringList everyParts;
    QList<const OptionEntry *> every;
    for (const OptionEntry &option : options()) {
        if (option.commands.isEmpty()) {
            // Help is in no option's requiredIn, so every global option is shown in brackets.
            everyParts << shownCall(option, Command::Help);
            every << &option;
        }
    }
    // The heading stands in for the command name, so wrapped global options line up after "Für
    // alle Befehle: ".
    text += QLatin1Char('\n') + synopsis(QString(), QStringLiteral("Für alle Befehle:"), everyParts) +
            optionLines(indent, every);
    // These codes are the values of DataTool's Success, Failed and WrongUsage.
    return text +
           QStringLiteral(
               "\nRückgabewert: 0 bei Erfolg, 1 wenn etwas abgelehnt wurde oder fehlschlug (bei pruefen: "
               "Probleme\ngefunden), 2 bei einem falschen Aufruf.\n");
}

} // namespace datatool
