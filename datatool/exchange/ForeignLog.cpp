// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ForeignLog.h"

#include "MessageText.h"

#include <QFile>
#include <algorithm>

namespace datatool {

namespace {

// Amounts are kept in millionths, so that odometer differences and the litres of merged fill-ups
// are exact and come out as the file wrote them.
constexpr qint64 unit = 1'000'000;
// decimal() refuses a fraction longer than six digits: "1,1234567" is turned away, not rounded.
constexpr int unitDigits = 6;

// How an app writes its numbers.
enum class Numbers { German, Point, Either };

// One row per app. takeHeader matches headers against columns, decimal() reads with numbers, and
// recognise and day() put required and dateForm only into refusal messages.
struct Layout {
    ForeignLog::App app;
    const char *option;
    const char *name;
    // The header names of date, odometer, litres, full and missed (a kind column for Spritmonitor),
    // lower case, without a unit in brackets; "|" between names taken alike.
    std::array<const char *, 6> columns;
    Numbers numbers;
    // Text for messages only; the forms actually parsed are the ones listed in day().
    const char *dateForm;
    const char *required; // what the first line must name, for a refusal
};

// Column order: Date, Odometer, Litres, Full, Missed, Type; "" for a column the app has not.
const std::array<Layout, 3> layouts{{
    {ForeignLog::App::Spritmonitor,
     "spritmonitor",
     "Spritmonitor",
     {"datum", "kilometerstand|km-stand", "menge", "", "", "tankungsart|tankung"},
     Numbers::German,
     "TT.MM.JJJJ",
     "»Datum«, »Kilometerstand« und »Menge«"},
    {ForeignLog::App::Fuelio,
     "fuelio",
     "Fuelio",
     {"data", "odo", "fuel", "full", "missed", ""},
     Numbers::Point,
     "JJJJ-MM-TT",
     "»## Vehicle«"},
    {ForeignLog::App::LubeLogger,
     "lubelogger",
     "LubeLogger",
     {"date", "odometer", "fuelconsumed", "isfilltofull", "missedfuelup", ""},
     Numbers::Either,
     "M/T/JJJJ, TT.MM.JJJJ oder JJJJ-MM-TT",
     "»Date«, »Odometer«, »FuelConsumed«, »IsFillToFull« und »MissedFuelUp«"},
}};

// The find_if result is dereferenced without a check, so every app passed in must have a row in
// layouts.
const Layout &layoutOf(ForeignLog::App app)
{
    return *std::find_if(layouts.begin(), layouts.end(),
                         [&](const Layout &layout) { return layout.app == app; });
}

// "Odo (km)" → "odo", "Menge (l)" → "menge".
QString bareName(const QString &name)
{
    QString bare = name.trimmed().toLower();
    const qsizetype bracket = bare.indexOf(QLatin1Char('('));
    // bracket > 0 keeps a name that begins with "(" whole instead of cutting it to nothing.
    if (bracket > 0)
        bare = bare.left(bracket).trimmed();
    return bare;
}

// Returns the text between the first '(' and the ')' after it, trimmed and lower case: "Fuel
// (litres)" gives "litres". A name without brackets gives an empty string.
QString unitOf(const QString &name)
{
    const qsizetype open = name.indexOf(QLatin1Char('('));
    const qsizetype close = name.indexOf(QLatin1Char(')'), open);
    return open < 0 || close < 0 ? QString() : name.mid(open + 1, close - open - 1).trimmed().toLower();
}

bool isSection(const QStringList &record)
{
    // Fuelio's section lines, such as "## Vehicle" and "## Log", have "## " at the start of their
    // first field.
    return !record.isEmpty() && record.first().trimmed().startsWith(QLatin1String("## "));
}

// A plain decimal: digits, at most one decimal mark, for German numbers points between groups of
// three digits before the comma.
std::optional<qint64> decimal(const QString &text, Numbers numbers)
{
    // "1.234,5" as German: the mark ',' sits at 5, whole is "1.234" and fraction is "5"; the
    // groups "1" and "234" are valid, so whole becomes "1234" and the result is 1234×10^6 + 500000
    // = 1234500000.
    QString digits = text.trimmed();
    QChar mark = numbers == Numbers::German ? QLatin1Char(',') : QLatin1Char('.');
    // For Either, any comma is the decimal mark, so "1234,56" and "1234.56" both read. Thousands
    // points are split only for German, so "1.234,5" fails here.
    if (numbers == Numbers::Either && digits.contains(QLatin1Char(',')))
        mark = QLatin1Char(',');
    const qsizetype markAt = digits.indexOf(mark);
    QString whole = markAt < 0 ? digits : digits.left(markAt);
    const QString fraction = markAt < 0 ? QString() : digits.mid(markAt + 1);
    if (numbers == Numbers::German && whole.contains(QLatin1Char('.'))) {
        const QStringList groups = whole.split(QLatin1Char('.'));
        for (qsizetype i = 0; i < groups.size(); ++i) {
            // The first group must have one to three digits and every later group exactly three,
            // so "12.34" and "1..234" are refused.
            if (groups.at(i).isEmpty() || groups.at(i).size() > 3 || (i > 0 && groups.at(i).size() != 3))
                return std::nullopt;
        }
        whole = groups.join(QString());
    }
    const auto allDigits = [](const QString &part) {
        return std::all_of(part.begin(), part.end(),
                           [](QChar c) { return c.isDigit() && c.unicode() < 128; });
    };
    // At most 12 whole digits keeps whole × 10^6 below 10^18, inside qint64. "5," and ",5" are
    // refused, and so is a sign, since "-" is no digit; unicode() < 128 turns away digits of other
    // scripts.
    if (whole.isEmpty() || whole.size() > 12 || fraction.size() > unitDigits || !allDigits(whole) ||
        !allDigits(fraction) || (markAt >= 0 && fraction.isEmpty()))
        return std::nullopt;
    return whole.toLongLong() * unit +
           (fraction + QString(unitDigits - fraction.size(), QLatin1Char('0'))).toLongLong();
}

// A number for the import's checks: decimal comma, no thousands points, no trailing zeros.
QString fieldText(qint64 millionths)
{
    // 1234500000 gives "1234" and "500000", which trims to "5", so the text is "1234,5". A whole
    // number gets no comma.
    QString text = QString::number(millionths / unit);
    QString fraction = QStringLiteral("%1").arg(millionths % unit, unitDigits, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return fraction.isEmpty() ? text : text + QLatin1Char(',') + fraction;
}

// A number for a person: thousands points and the decimal comma.
QString shownText(qint64 millionths, int decimals)
{
    // The decimals are cut, not rounded: 1234567891 with two decimals gives scale 100 and cut
    // 123456, so "1234" becomes "1.234", and the text is "1.234,56". decimals must stay at most 6,
    // or unit / scale would reach zero.
    qint64 scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const qint64 cut = millionths / (unit / scale);
    QString whole = QString::number(cut / scale);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char('.'));
    QString fraction = QStringLiteral("%1").arg(cut % scale, decimals, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return fraction.isEmpty() ? whole : whole + QLatin1Char(',') + fraction;
}

} // namespace

ForeignLog::App ForeignLog::named(const QString &name)
{
    for (const Layout &layout : layouts) {
        // Options match without regard to case, so "Fuelio" selects fuelio.
        if (name.compare(QLatin1String(layout.option), Qt::CaseInsensitive) == 0)
            return layout.app;
    }
    throw core::Failure(
        QStringLiteral("Das Format \"%1\" gibt es nicht: erlaubt sind spritmonitor, fuelio und lubelogger.")
            .arg(name));
}

// Reads at most 256 bytes of the first line and drops a UTF-8 BOM and a leading quote. Fuelio's
// "## Vehicle" line holds no separator to detect, so ',' is given for it. Any other file, or one
// that cannot be opened, gets 0.
char ForeignLog::separatorOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    QByteArray first = file.readLine(256).trimmed();
    if (first.startsWith("\xEF\xBB\xBF"))
        first = first.mid(3);
    if (first.startsWith('"'))
        first = first.mid(1);
    return first.startsWith("## ") ? ',' : 0;
}

std::optional<ForeignLog> ForeignLog::recognise(const QString &format, const QStringList &firstRecord)
{
    std::optional<App> wanted;
    if (!format.isEmpty())
        wanted = named(format);
    std::optional<ForeignLog> found;
    // A Fuelio file is known by its section line alone. Its columns are matched later, by
    // addFuelio, on the line after "## Log", and this first section is kept for leftOut.
    if (isSection(firstRecord)) {
        found = ForeignLog(App::Fuelio);
        found->m_sections << firstRecord.first().trimmed();
    } else {
        // Layouts are tried in table order, and the first whose required columns the header names
        // wins.
        for (const Layout &layout : layouts) {
            ForeignLog candidate(layout.app);
            if (candidate.takeHeader(firstRecord)) {
                found = candidate;
                break;
            }
        }
    }
    // Without --format, any result stands, including none. With it, named has already thrown for
    // an unknown format.
    if (!wanted)
        return found;
    const QString option = QLatin1String(layoutOf(*wanted).option);
    const QString wantedName = QLatin1String(layoutOf(*wanted).name);
    // The refusal says which app the first line does fit, or else which names it lacks.
    if (found && found->m_app != *wanted)
        throw core::Failure(
            QStringLiteral("Die Datei ist kein Export von %1 (--format %2): ihre erste Zeile ist "
                           "die eines Exports von %3.")
                .arg(wantedName, option, found->name()));
    if (!found) {
        throw core::Failure(
            QStringLiteral("Die Datei ist kein Export von %1 (--format %2): ihre erste Zeile nennt nicht %3.")
                .arg(wantedName, option, QString::fromUtf8(layoutOf(*wanted).required)));
    }
    return found;
}

bool ForeignLog::takeHeader(const QStringList &names)
{
    const Layout &layout = layoutOf(m_app);
    m_names = names;
    // Both the mapping and m_names are replaced, so a second call, as for Fuelio's Log header,
    // starts clean.
    m_columnOf.fill(-1);
    for (qsizetype column = 0; column < names.size(); ++column) {
        const QString bare = bareName(names.at(column));
        for (int field = 0; field < Columns; ++field) {
            const QString accepted = QLatin1String(layout.columns.at(static_cast<size_t>(field)));
            // Only a field not yet found takes a column, so for a name that appears twice the
            // leftmost column wins. Alternatives are split at '|', so "Km-Stand" matches
            // Spritmonitor's odometer.
            if (!accepted.isEmpty() && m_columnOf.at(static_cast<size_t>(field)) < 0 &&
                accepted.split(QLatin1Char('|')).contains(bare))
                m_columnOf[static_cast<size_t>(field)] = column;
        }
    }
    // Every column the layout names is required except Type. A missing Type gives an empty kind in
    // readKind, which reads as a full tank; Full and Missed are "" for Spritmonitor and never
    // required.
    for (int field = 0; field < Columns; ++field) {
        if (field != Type && *layout.columns.at(static_cast<size_t>(field)) != '\0' &&
            m_columnOf.at(static_cast<size_t>(field)) < 0)
            return false;
    }
    return true;
}

QString ForeignLog::name() const
{
    return QLatin1String(layoutOf(m_app).name);
}

void ForeignLog::add(qint64 line, const QStringList &fields)
{
    // Records made only of blanks are skipped, so they never reach day() or amount().
    if (std::all_of(fields.begin(), fields.end(),
                    [](const QString &field) { return field.trimmed().isEmpty(); }))
        return;
    if (m_app == App::Fuelio) {
        addFuelio(line, fields);
        return;
    }
    // A missing column or a short record gives an empty text, which day() or amount() then refuses
    // with the record's line.
    const auto field = [&](int column) {
        const qsizetype at = m_columnOf.at(static_cast<size_t>(column));
        return at >= 0 && at < fields.size() ? fields.at(at) : QString();
    };
    FillUp fillUp;
    fillUp.line = line;
    fillUp.day = day(line, field(Date));
    fillUp.odometer = amount(line, Odometer, field(Odometer));
    fillUp.litres = amount(line, Litres, field(Litres));
    readKind(line, fields, fillUp);
    m_fillUps << fillUp;
}

void ForeignLog::addFuelio(qint64 line, const QStringList &fields)
{
    // Each section line switches reading on or off: only records under "## Log" are fill-ups, and
    // every other section is kept by name for leftOut.
    if (isSection(fields)) {
        m_inFuelioLog = fields.first().trimmed() == QLatin1String("## Log");
        m_fuelioLogHeader = m_inFuelioLog;
        if (!m_inFuelioLog)
            m_sections << fields.first().trimmed();
        return;
    }
    if (!m_inFuelioLog)
        return;
    // The first record after "## Log" is its header, not a fill-up.
    if (m_fuelioLogHeader) {
        m_fuelioLogHeader = false;
        if (!takeHeader(fields))
            throw core::Failure(QStringLiteral("Zeile %1: der Abschnitt »## Log« nennt nicht die Spalten "
                                               "»Data«, »Odo (km)«, »Fuel (litres)«, »Full« und »Missed«.")
                                    .arg(line));
        // The header's units decide the import: amounts are taken as kilometres and litres without
        // conversion, so "Odo (mi)" or "Fuel (gal)" refuses the file.
        const QString distance = unitOf(fields.at(m_columnOf[Odometer]));
        const QString volume = unitOf(fields.at(m_columnOf[Litres]));
        if (distance != QLatin1String("km") ||
            (volume != QLatin1String("litres") && volume != QLatin1String("l")))
            throw core::Failure(QStringLiteral("Zeile %1: das Fahrzeug zählt in »%2« und »%3«; das Log führt "
                                               "Kilometer und Liter.")
                                    .arg(line)
                                    .arg(fields.at(m_columnOf[Odometer]), fields.at(m_columnOf[Litres])));
        return;
    }
    const auto field = [&](int column) {
        const qsizetype at = m_columnOf.at(static_cast<size_t>(column));
        // takeHeader has found Date, Odometer and Litres here, so at is never negative.
        return at < fields.size() ? fields.at(at) : QString();
    };
    FillUp fillUp;
    fillUp.line = line;
    fillUp.day = day(line, field(Date));
    fillUp.odometer = amount(line, Odometer, field(Odometer));
    fillUp.litres = amount(line, Litres, field(Litres));
    readKind(line, fields, fillUp);
    m_fillUps << fillUp;
}

QDate ForeignLog::day(qint64 line, const QString &text) const
{
    const QString trimmed = text.trimmed();
    // A time after the day (Fuelio writes "2024-03-10 16:01") does not go into the log.
    const QString dayText = trimmed.section(QLatin1Char(' '), 0, 0);
    QDate date;
    switch (m_app) {
    case App::Spritmonitor:
        date = QDate::fromString(dayText, QStringLiteral("d.M.yyyy"));
        break;
    case App::Fuelio:
        date = QDate::fromString(dayText, QStringLiteral("yyyy-MM-dd"));
        break;
    case App::LubeLogger:
        // The forms are tried in order until one gives a valid date; "3/10/2024" reads as month 3,
        // day 10. The three forms use different marks, so none can take another's text.
        for (const QString &form :
             {QStringLiteral("M/d/yyyy"), QStringLiteral("d.M.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
            if (!date.isValid())
                date = QDate::fromString(dayText, form);
        }
        break;
    }
    // The refusal quotes the text as written, untrimmed.
    if (!date.isValid())
        throw refused(line, Date, text,
                      QStringLiteral("kein Datum; %1 schreibt %2.")
                          .arg(name(), QLatin1String(layoutOf(m_app).dateForm)));
    return date;
}

qint64 ForeignLog::amount(qint64 line, int column, const QString &text) const
{
    if (const std::optional<qint64> value = decimal(text, layoutOf(m_app).numbers))
        return *value;
    const Numbers numbers = layoutOf(m_app).numbers;
    // The message names the decimal mark this app's numbers use.
    throw refused(line, column, text,
                  numbers == Numbers::German
                      ? QStringLiteral("keine Zahl; %1 schreibt sie mit Dezimalkomma (1234,56).").arg(name())
                  : numbers == Numbers::Point
                      ? QStringLiteral("keine Zahl; %1 schreibt sie mit Dezimalpunkt (1234.56).").arg(name())
                      : QStringLiteral("keine Zahl; erwartet wird 1234.56 oder 1234,56."));
}

void ForeignLog::readKind(qint64 line, const QStringList &fields, FillUp &fillUp) const
{
    const auto field = [&](int column) {
        const qsizetype at = m_columnOf.at(static_cast<size_t>(column));
        return at >= 0 && at < fields.size() ? fields.at(at).trimmed().toLower() : QString();
    };
    if (m_app == App::Spritmonitor) {
        const QString kind = field(Type);
        // An empty kind, one containing "voll" or "full" leaves the FillUp as it was constructed.
        // "Volltankung" matches here, "Teilbetankung" by "teil", "Erstbetankung" by "erst" and
        // "Tankung vergessen" by "vergessen".
        if (kind.isEmpty() || kind.contains(QLatin1String("voll")) || kind == QLatin1String("full"))
            return;
        if (kind.contains(QLatin1String("teil")) || kind == QLatin1String("notfull")) {
            fillUp.full = false;
        } else if (kind.contains(QLatin1String("erst")) || kind == QLatin1String("first") ||
                   kind.contains(QLatin1String("vergessen")) || kind.contains(QLatin1String("ungültig")) ||
                   kind == QLatin1String("invalid")) {
            // Restart ends the running chain in rows(), so the trip up to this fill-up is never
            // worked out.
            fillUp.restart = true;
        } else {
            throw refused(line, Type, fields.at(m_columnOf[Type]),
                          QStringLiteral("unbekannte Tankungsart; erwartet wird Volltankung, Teilbetankung, "
                                         "Erstbetankung oder Tankung vergessen."));
        }
        return;
    }
    // Fuelio writes 1 or 0; LubeLogger True or False, and its import takes 1, true and full.
    const auto flag = [&](int column, const QStringList &yes, const QStringList &no) {
        // The value arrives trimmed and lower case; an empty value counts as no, and anything
        // unknown is refused, for example with "erwartet wird true oder false" for LubeLogger.
        const QString value = field(column);
        if (yes.contains(value))
            return true;
        if (no.contains(value) || value.isEmpty())
            return false;
        throw refused(line, column, fields.at(m_columnOf.at(static_cast<size_t>(column))),
                      QStringLiteral("erwartet wird %1 oder %2.").arg(yes.first(), no.first()));
    };
    const QStringList yes = m_app == App::Fuelio ? QStringList{QStringLiteral("1")}
                                                 : QStringList{QStringLiteral("true"), QStringLiteral("1")};
    const QStringList no = m_app == App::Fuelio ? QStringList{QStringLiteral("0")}
                                                : QStringList{QStringLiteral("false"), QStringLiteral("0")};
    // Only LubeLogger's full flag also takes "full".
    fillUp.full = flag(Full, m_app == App::Fuelio ? yes : QStringList{yes} << QStringLiteral("full"), no);
    // A missed fill-up before this one marks it as a restart.
    fillUp.restart = flag(Missed, yes, no);
}

// Builds the failure without throwing it, so callers can write throw refused(...). The column's
// header name is empty when the layout found no such column.
core::Failure ForeignLog::refused(qint64 line, int column, const QString &text, const QString &reason) const
{
    const qsizetype at = m_columnOf.at(static_cast<size_t>(column));
    return core::Failure(QStringLiteral("Zeile %1, Spalte »%2«: \"%3\" wird nicht angenommen: %4")
                             .arg(line)
                             .arg(at >= 0 ? m_names.at(at).trimmed() : QString(), text, reason));
}

QList<ForeignLog::Row> ForeignLog::rows()
{
    // The sort is stable, so fill-ups on the same day with the same odometer keep their file
    // order.
    std::stable_sort(m_fillUps.begin(), m_fillUps.end(), [](const FillUp &a, const FillUp &b) {
        return a.day != b.day ? a.day < b.day : a.odometer < b.odometer;
    });
    QList<Row> rows;
    m_chains.clear();
    m_withoutTrip = 0;
    bool started = false; // a full tank begins the chain
    qint64 start = 0;     // the odometer at the chain's last full tank
    qint64 pendingLitres = 0;
    qint64 pending = 0;
    std::optional<Chain> chain;
    // Closes the chain: it is saved if it has a row, and partial fills still waiting for a full
    // tank count as fill-ups without a trip.
    const auto endChain = [&] {
        if (chain)
            m_chains << *chain;
        chain.reset();
        started = false;
        m_withoutTrip += pending;
        pending = 0;
        pendingLitres = 0;
    };
    for (qsizetype i = 0; i < m_fillUps.size(); ++i) {
        const FillUp &fillUp = m_fillUps.at(i);
        // After sorting by day, a falling odometer means the dates and readings disagree, and the
        // refusal names both lines.
        if (i > 0 && fillUp.odometer < m_fillUps.at(i - 1).odometer)
            throw refused(
                fillUp.line, Odometer, fieldText(fillUp.odometer),
                QStringLiteral("der Kilometerstand liegt unter dem der Tankung davor (Zeile %1, %2).")
                    .arg(m_fillUps.at(i - 1).line)
                    .arg(fieldText(m_fillUps.at(i - 1).odometer)));
        // The restart ends the chain before this fill-up, which then passes through !started below
        // and can open a new chain.
        if (fillUp.restart)
            endChain();
        // Each fill-up until the first full one is counted without a trip. A partial fill leaves
        // started false and keeps waiting.
        if (!started) {
            // The first full tank of a chain: the trip before it is not known, so it is not invented.
            ++m_withoutTrip;
            started = fillUp.full;
            start = fillUp.odometer;
            continue;
        }
        // Partial fills wait: their litres are added to the next full tank. A full tank at 1000, a
        // 20 l partial and then a full 25 l at 1600 give one row of 600 km and 45 l, with merged
        // 1.
        if (!fillUp.full) {
            pendingLitres += fillUp.litres;
            ++pending;
            continue;
        }
        const qint64 kilometres = fillUp.odometer - start;
        const qint64 litres = pendingLitres + fillUp.litres;
        rows << Row{fillUp.line,
                    {fillUp.day.toString(QStringLiteral("dd.MM.yyyy")), fieldText(kilometres),
                     fieldText(litres), QString()}};
        if (!chain)
            chain = Chain{fillUp.day, fillUp.day};
        chain->last = fillUp.day;
        ++chain->entries;
        chain->merged += pending;
        chain->kilometres += kilometres;
        chain->litres += litres;
        // The next trip is measured from this full tank.
        start = fillUp.odometer;
        pending = 0;
        pendingLitres = 0;
    }
    // Saves the last chain and counts any trailing partial fills without a trip.
    endChain();
    return rows;
}

QStringList ForeignLog::leftOut() const
{
    QStringList columns;
    for (qsizetype column = 0; column < m_names.size(); ++column) {
        // A header column that no field maps to, unless its name is blank, is reported as left
        // out, and so is each Fuelio section other than "## Log".
        if (std::find(m_columnOf.begin(), m_columnOf.end(), column) == m_columnOf.end() &&
            !m_names.at(column).trimmed().isEmpty())
            columns << QStringLiteral("»%1«").arg(m_names.at(column).trimmed());
    }
    for (const QString &section : m_sections)
        columns << QStringLiteral("»%1«").arg(section);
    return columns;
}

QStringList ForeignLog::chainLines() const
{
    QStringList lines;
    const QString dateForm = QStringLiteral("dd.MM.yyyy");
    // Chains are numbered from 1 in the order rows() closed them, so this holds what the last
    // rows() call found. Kilometres and litres are cut to two decimals.
    for (qsizetype i = 0; i < m_chains.size(); ++i) {
        const Chain &chain = m_chains.at(i);
        lines << QStringLiteral("Kette %1: %2 bis %3, %4, %5 zusammengelegt, %6 km, %7 Liter.")
                     .arg(i + 1)
                     .arg(chain.first.toString(dateForm), chain.last.toString(dateForm),
                          core::MessageText::entries(chain.entries),
                          chain.merged == 1 ? QStringLiteral("1 Teiltankung")
                                            : QStringLiteral("%1 Teiltankungen").arg(chain.merged),
                          shownText(chain.kilometres, 2), shownText(chain.litres, 2));
    }
    return lines;
}

} // namespace datatool
