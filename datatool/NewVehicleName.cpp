// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NewVehicleName.h"

#include "LogNames.h"
#include "Vehicles.h"

namespace datatool {

namespace {

// Characters Windows keeps out of file names; the others keep out only "/" and NUL.
const QString notInFileNames = QStringLiteral("\\/:*?\"<>|");

// Control characters are shown by their code in two upper-case hex digits, padded with a zero, so
// 0x1b gives "1B" and 0x09 gives "09"; every other code point is shown as the character itself.
QString shown(uint c)
{
    if (c < 0x20 || c == 0x7f)
        return QStringLiteral("das Steuerzeichen %1")
            .arg(QString::number(c, 16).toUpper().rightJustified(2, u'0'));
    // QString::fromUcs4 takes a pointer to char32_t, so the code point is copied into one; a
    // character beyond the Basic Multilingual Plane becomes a surrogate pair in the text.
    const char32_t one = c;
    return QStringLiteral("das Zeichen \"%1\"").arg(QString::fromUcs4(&one, 1));
}

// Two names the engine or a file system without case might take for one.
bool same(const QString &left, const QString &right)
{
    // Either test suffices: Qt's case-insensitive comparison, or equality after the engine's
    // folding from logstore::Vehicles.
    return left.compare(right, Qt::CaseInsensitive) == 0 ||
           logstore::Vehicles::engineFolded(left) == logstore::Vehicles::engineFolded(right);
}

} // namespace

// The checks run in a fixed order and the first that fails gives the sentence: the name on its own
// first, then clashes with vehicles, then clashes with the file's other objects.
std::optional<QString> NewVehicleName::refusal(const QString &name, const QStringList &objects,
                                               const QStringList &vehicles, const QString &renamed)
{
    // A name of blanks only is reported as empty, not as beginning with a blank.
    if (name.trimmed().isEmpty())
        return QStringLiteral("Der Name des Fahrzeugs ist leer.");
    // Length is counted in code points, not UTF-16 units, so a character outside the Basic
    // Multilingual Plane counts once against longest.
    const QList<uint> characters = name.toUcs4();
    if (characters.size() > longest)
        return QStringLiteral("Der Name \"%1\" ist mit %2 Zeichen zu lang: erlaubt sind höchstens %3.")
            .arg(name, QString::number(characters.size()), QString::number(longest));
    if (name.trimmed() != name)
        return QStringLiteral("Der Name \"%1\" beginnt oder endet mit einem Leerzeichen.").arg(name);
    for (const uint c : characters) {
        // notInFileNames is tested only for ASCII code points, where QChar(c) stands for c
        // exactly.
        if (c < 0x20 || c == 0x7f || (c < 0x80 && notInFileNames.contains(QChar(c))))
            return QStringLiteral("Der Name \"%1\" enthält %2, das in keinem Dateinamen stehen darf.")
                .arg(name, shown(c));
    }
    // Windows drops a dot at the end of a file name.
    if (name.endsWith(QLatin1Char('.')))
        return QStringLiteral("Der Name \"%1\" endet mit einem Punkt, den Windows in Dateinamen weglässt.")
            .arg(name);
    // Case-insensitive, so "SQLite_Golf" is refused as well.
    if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return QStringLiteral(
                   "Der Name \"%1\" beginnt mit \"sqlite_\"; solche Namen hält die Datenbank für sich "
                   "frei.")
            .arg(name);

    // The summary view the vehicle would get must not clash either; it is checked against objects
    // below.
    const QString view = core::LogNames::summaryOf(name);
    const bool renaming = !renamed.isEmpty();
    for (const QString &vehicle : vehicles) {
        // Skipping the vehicle being renamed lets "golf" become "Golf" without clashing with
        // itself.
        if (renaming && vehicle == renamed)
            continue;
        if (same(vehicle, name))
            return vehicle == name
                       ? QStringLiteral("Das Fahrzeug \"%1\" gibt es schon.").arg(name)
                       : QStringLiteral("Das Fahrzeug \"%1\" gibt es schon als \"%2\".").arg(name, vehicle);
    }
    for (const QString &object : objects) {
        // Both the old table and its summary view are skipped, as both make way for the new name.
        if (renaming && (object == renamed || object == core::LogNames::summaryOf(renamed)))
            continue;
        if (same(object, name))
            return QStringLiteral(
                       "Den Namen \"%1\" trägt in der Datenbank schon \"%2\" (eine Tabelle, Abfrage, "
                       "ein Index oder Trigger).")
                .arg(name, object);
        if (same(object, view))
            return QStringLiteral(
                       "Die Abfrage \"%1\", die das Fahrzeug \"%2\" bekäme, gibt es in der Datenbank "
                       "schon als \"%3\".")
                .arg(view, name, object);
    }
    // No rule broke: the name can be taken.
    return std::nullopt;
}

} // namespace datatool
