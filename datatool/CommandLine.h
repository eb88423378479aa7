// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of tankverzehr-daten: one command (export, import, sichern, pruefen, bericht,
// fahrzeug-anlegen, fahrzeug-entfernen, fahrzeug-umbenennen, hilfe) with its options, all in German. One
// table of the commands and one of the options both parse the line and print the help. Parsing only: what a
// command does lives in its own class.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace datatool {

class CommandLine {
public:
    enum class Command {
        Help,
        Export,
        Import,
        Backup,
        Check,
        Report,
        AddVehicle,
        RemoveVehicle,
        RenameVehicle
    };

    // The arguments without the program name. Throws core::Failure with a German message for an
    // unknown command or option, a missing or wrong value, or a required option left out.
    static CommandLine parse(const QStringList &arguments);

    // The help, naming the vehicles of the log (the shipped log's when it cannot be read).
    static QString helpText(const QStringList &vehicles);

    // Whether the command works on one vehicle's log (--fahrzeug).
    bool takesVehicle() const;
    // Gives vehicle the spelling of the log's vehicle named by --fahrzeug in any case, or the
    // log's first vehicle when none was named. Returns the German reason of a wrong call: an
    // unknown vehicle, or an import without --fahrzeug.
    std::optional<QString> chooseVehicle(const QStringList &vehicles);

    // The log beside the program unless --log names another file.
    QString logFile() const;

    Command command = Command::Help;
    QString givenLogFile;         // --log
    QString vehicle;              // --fahrzeug as typed (after chooseVehicle, as the log spells it),
                                  // or the vehicle of fahrzeug-anlegen, -entfernen, -umbenennen
    QString newName;              // the new name of fahrzeug-umbenennen
    QString target;               // --ziel, or the target of sichern
    QString file;                 // the file to import
    QString format;               // --format
    char separator = ';';         // --trennzeichen
    bool dryRun = false;          // --probelauf
    bool allowDuplicates = false; // --doppelte-zulassen
    bool takeImplausible = false; // --unplausible-zulassen
    bool vehicleGiven = false;    // --fahrzeug
    bool verbose = false;         // --ausfuehrlich
    bool show = false;            // --anzeigen
    bool notify = false;          // --benachrichtigen
};

} // namespace datatool
