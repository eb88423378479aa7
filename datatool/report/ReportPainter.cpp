// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportPainter.h"

#include "ReportChart.h"

#include "Consumption.h"
#include "Failure.h"
#include "MessageText.h"
#include "NumberText.h"
#include "ShownNumber.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace datatool {

namespace {

// The overview's colours: blue values on pale yellow.
const QColor blue(0, 0, 255);
// Grey for the rule under each table row and for the footer text.
const QColor paleYellow(255, 255, 192);
const QColor rule(160, 160, 160);

// Every font of the report comes from here: Arial, with only the size in points and the weight
// varying.
QFont font(qreal points, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// An empty sum or average shows as an en dash rather than a blank cell. evenDecimals leaves the
// dash untouched because it matches neither number pattern.
QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("–") : text;
}

// A table of up to this many rows (a year's months) is never split: it goes to the next page whole.
constexpr qsizetype wholeTableRows = 12;

// Lines of running text: left, wrapped at the page's edge.
constexpr int textFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

// The number texts of one column with dots between thousands and as many decimals as the longest
// of them, so that the column reads alike from row to row. A program's number text ("1100,5") is
// grouped first; what is no such number (a dash, an exponent form, a damaged field) stays as it is.
void evenDecimals(QList<QStringList> &rows, qsizetype column)
{
    // A program number text without grouping, e.g. "1100,5" or "-3". Only such texts are handed to
    // ShownNumber::grouped.
    static const QRegularExpression plain(QStringLiteral("^-?\\d+(,\\d+)?$"));
    // The grouped form decides which cells count as numbers, so a cell that already had dots is
    // treated like one grouped here.
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*(,\\d+)?$"));
    // The most decimals any number cell of the column has. Every number cell is padded to this
    // count.
    qsizetype decimals = 0;
    QList<bool> number;
    for (QStringList &row : rows) {
        QString &cell = row[column];
        if (plain.match(cell).hasMatch())
            cell = core::ShownNumber::grouped(cell);
        // Remembered per row so the padding pass skips dashes, exponent forms and damaged fields.
        number << grouped.match(cell).hasMatch();
        const qsizetype comma = cell.indexOf(QLatin1Char(','));
        // Only number cells set the decimal count, so a text such as "1,5e3" cannot widen the
        // column's decimals.
        if (number.last() && comma >= 0)
            decimals = std::max(decimals, cell.size() - comma - 1);
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QString &cell = rows[i][column];
        // A column whose numbers all lack a comma stays as whole numbers; no ",0" is added.
        if (!number.at(i) || decimals == 0)
            continue;
        // A whole number in a column with decimals gets its comma first and is then padded like
        // the rest.
        if (!cell.contains(QLatin1Char(',')))
            cell += QLatin1Char(',');
        // With decimals = 2, "7,5" (size 3, comma at 1, one decimal) gets one zero and becomes
        // "7,50". "12" first becomes "12," (no decimals) and then "12,00".
        cell += QString(decimals - (cell.size() - cell.indexOf(QLatin1Char(',')) - 1), QLatin1Char('0'));
    }
}

} // namespace

// The writer writes into device while paint() runs, so device must stay open until paint()
// returns. The four fonts are built once here and reused on every page.
ReportPainter::ReportPainter(QIODevice &device, const QString &dayText)
    : m_writer(std::make_unique<QPdfWriter>(&device)), m_dayText(dayText), m_body(font(10)),
      m_bold(font(10, true)), m_title(font(20, true)), m_small(font(8))
{
    // A4 portrait with 18 mm side and 15 mm top and bottom margins. All drawing coordinates start
    // at the corner of the area inside these margins.
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                        QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter));
    // At 600 dots per inch a device pixel is about 0.042 mm. Every length passes through mm(),
    // which uses this resolution.
    m_writer->setResolution(600);
    m_writer->setCreator(QStringLiteral("Tankverzehr"));
}

ReportPainter::~ReportPainter() = default;

qreal ReportPainter::mm(qreal millimetres) const
{
    // Converts millimetres to device pixels: 25.4 mm gives 600 pixels, 6 mm about 141.7.
    return millimetres * m_writer->resolution() / 25.4;
}

void ReportPainter::paint(const ReportData &data)
{
    m_writer->setTitle(QStringLiteral("Verbrauchsbericht %1").arg(data.vehicle));
    // A new painter per call. It must exist before any helper below draws, because each of them
    // uses m_painter.
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_writer.get()))
        throw core::Failure(QStringLiteral("Der Bericht lässt sich nicht schreiben."));
    // The paintable area in device pixels, placed at the origin, since painting starts at the
    // inner corner of the margins.
    m_page = QRectF(QPointF(0, 0), m_writer->pageLayout().paintRectPixels(m_writer->resolution()).size());
    // footer() draws 3 mm below this bottom and 5 mm tall, which fills these 8 mm exactly.
    m_page.setBottom(m_page.bottom() - mm(8)); // room for the footer
    // m_y is the running top of the next block on the current page. Every helper advances it, and
    // newPage() resets it.
    m_y = 0;

    heading(data);
    // A log without entries gets only the heading and this sentence: no totals, chart or tables.
    if (data.entries == 0) {
        textLine(QStringLiteral("Das Log \"%1\" enthält keine Einträge.").arg(data.vehicle), m_body);
    } else {
        totals(data);
        chart(data);
        bestAndWorst(data);
        periodTable(QStringLiteral("Je Jahr"), QStringLiteral("Jahr"), data.years);
        periodTable(QStringLiteral("Die letzten zwölf Monate"), QStringLiteral("Monat"), data.lastMonths);
        // entryTable draws nothing, not even its title, when its list is empty. The same holds for
        // periodTable and chart.
        entryTable(QStringLiteral("Einträge ohne gültiges Kalenderdatum"),
                   QStringLiteral("Sie zählen in den Summen oben mit, fehlen aber im Verlauf und in der "
                                  "Jahrestabelle. Eintrag: Stelle im Log."),
                   data.undated);
        entryTable(QStringLiteral("Einträge außerhalb der Jahre %1 bis %2")
                       .arg(ReportData::firstDrawable().year())
                       .arg(ReportData::lastDrawable().year()),
                   QStringLiteral("Der Verlauf zeichnet nur Tage dieser Jahre. Sie zählen in den Summen oben "
                                  "mit, fehlen aber im Verlauf und in den Tabellen. Eintrag: Stelle im Log."),
                   data.outsideDrawable);
    }
    // The last page's footer. newPage() draws the footers of the earlier pages before it switches.
    footer();
    // end() finishes the PDF. A failure here is reported like a failed begin().
    if (!m_painter->end())
        throw core::Failure(QStringLiteral("Der Bericht lässt sich nicht schreiben."));
}

void ReportPainter::periodTable(const QString &title, const QString &caption,
                                const QList<ReportData::Period> &periods)
{
    QList<QStringList> rows;
    // Empty sums become dashes. The column shares below add up to 1.0, so the table spans the
    // whole page width.
    for (const ReportData::Period &period : periods)
        rows << QStringList{period.label, core::ShownNumber::count(period.fillUps), orDash(period.kilometres),
                            orDash(period.litres), orDash(period.average)};
    if (rows.isEmpty())
        return;
    table(title, QString(),
          {{caption, 0.16, Qt::AlignLeft},
           {QStringLiteral("Tankungen"), 0.18, Qt::AlignRight},
           {QStringLiteral("Kilometer"), 0.22, Qt::AlignRight},
           {QStringLiteral("Liter"), 0.22, Qt::AlignRight},
           {QStringLiteral("Liter pro 100 km"), 0.22, Qt::AlignRight}},
          rows);
}

void ReportPainter::bestAndWorst(const ReportData &data)
{
    // Nothing is printed when no fill-up qualified. Once best is set, worst is read as well.
    if (!data.best)
        return;
    const auto describe = [](const ReportData::FillUp &fillUp) {
        // The consumption is first cut as the program shows it, then written with two decimals.
        // Kilometres and litres use ShownNumber::value.
        return QStringLiteral("%1 l/100 km am %2 (%3 km, %4 l)")
            .arg(ReportData::twoDecimals(core::Consumption::shownText(fillUp.consumption)),
                 fillUp.day.toString(QStringLiteral("dd.MM.yyyy")),
                 core::ShownNumber::value(fillUp.kilometres), core::ShownNumber::value(fillUp.litres));
    };
    textLine(QStringLiteral("Beste Tankung: %1").arg(describe(*data.best)), m_body);
    // The 6 mm after the second line separate the pair from the tables that follow.
    textLine(QStringLiteral("Schlechteste Tankung: %1").arg(describe(*data.worst)), m_body, mm(6));
}

void ReportPainter::entryTable(const QString &title, const QString &note,
                               const QList<ReportData::Undated> &entries)
{
    QList<QStringList> rows;
    for (const ReportData::Undated &entry : entries)
        rows << (QStringList{core::ShownNumber::count(entry.position)} + entry.texts);
    if (rows.isEmpty())
        return;
    table(title, note,
          {{QStringLiteral("Eintrag"), 0.12, Qt::AlignRight},
           {QStringLiteral("Datum"), 0.2, Qt::AlignLeft},
           {QStringLiteral("Gefahrene Kilometer"), 0.24, Qt::AlignRight},
           {QStringLiteral("Getankte Liter"), 0.2, Qt::AlignRight},
           {QStringLiteral("Verbrauch auf 100 km"), 0.24, Qt::AlignRight}},
          rows);
}

void ReportPainter::heading(const ReportData &data)
{
    // The title is blue like the overview's values. The pen goes back to black for everything
    // after it.
    m_painter->setPen(blue);
    textLine(QStringLiteral("Verbrauchsbericht %1").arg(data.vehicle), m_title, mm(2));
    m_painter->setPen(Qt::black);
    const QString dateForm = QStringLiteral("dd.MM.yyyy");
    // Without a first calendar date the sentence replaces the span; otherwise both first and last
    // are written.
    const QString period = data.first.isValid()
                               ? QStringLiteral("Zeitraum: %1 bis %2")
                                     .arg(data.first.toString(dateForm), data.last.toString(dateForm))
                               : QStringLiteral("Zeitraum: kein Eintrag mit gültigem Datum");
    textLine(QStringLiteral("%1   ·   %2   ·   erstellt am %3")
                 .arg(period, core::MessageText::entries(data.entries), m_dayText),
             m_body, mm(6));
}

void ReportPainter::totals(const ReportData &data)
{
    const QStringList captions{QStringLiteral("Gesamte Kilometer"), QStringLiteral("Gesamte Liter"),
                               QStringLiteral("Durchschnittsverbrauch")};
    const QStringList values{core::ShownNumber::grouped(data.totalKilometres) + QStringLiteral(" km"),
                             core::ShownNumber::grouped(data.totalLitres) + QStringLiteral(" l"),
                             data.average.isEmpty()
                                 ? orDash(data.average)
                                 : ReportData::twoDecimals(data.average) + QStringLiteral(" l/100 km")};
    const qreal gap = mm(6);
    // Three equal boxes with two gaps between them across the page width.
    const qreal width = (m_page.width() - 2 * gap) / 3;
    const qreal captionHeight = QFontMetricsF(m_bold, m_writer.get()).height() * 1.4;
    const qreal boxHeight = mm(10);
    // The captions, boxes and note need this much room, or the block starts on a new page.
    needSpace(captionHeight + boxHeight + mm(10));
    const QFont valueFont = font(14, true);
    for (int i = 0; i < 3; ++i) {
        const qreal x = i * (width + gap);
        m_painter->setFont(m_bold);
        m_painter->setPen(Qt::black);
        m_painter->drawText(QRectF(x, m_y, width, captionHeight), Qt::AlignHCenter | Qt::AlignBottom,
                            captions[i]);
        const QRectF box(x, m_y + captionHeight + mm(1), width, boxHeight);
        m_painter->fillRect(box, paleYellow);
        m_painter->setPen(QPen(Qt::black, mm(0.2)));
        m_painter->drawRect(box);
        m_painter->setPen(blue);
        m_painter->setFont(valueFont);
        m_painter->drawText(box, Qt::AlignCenter, values[i]);
    }
    // The boxes are drawn at a fixed offset from m_y, so m_y advances only once, after all three.
    m_y += captionHeight + boxHeight + mm(2);
    m_painter->setPen(Qt::black);
    textLine(
        QStringLiteral("Summen über alle Einträge, Durchschnitt = Gesamte Liter × 100 / Gesamte Kilometer, "
                       "auf zwei Nachkommastellen gekürzt – wie in der Übersicht. Verbrauch in Liter pro "
                       "100 km (l/100 km)."),
        m_small, mm(6));
}

void ReportPainter::chart(const ReportData &data)
{
    // No calendar-dated consumption means no chart and no chart title.
    if (data.points.isEmpty())
        return;
    const qreal height = mm(95);
    // The room covers the 95 mm chart plus its title and gap, so the title never stands alone at a
    // page's bottom.
    needSpace(height + mm(16));
    textLine(QStringLiteral("Verbrauch je Tankung (Liter pro 100 km)"), font(12, true), mm(2));
    // ReportChart paints into this rectangle, which spans the full page width at the current m_y.
    ReportChart::paint(*m_painter, QRectF(0, m_y, m_page.width(), height), data);
    m_y += height + mm(6);
}

// rows is taken by copy because evenDecimals rewrites its cells.
void ReportPainter::table(const QString &title, const QString &note, const QList<Column> &columns,
                          QList<QStringList> rows)
{
    // Numbers stand right-aligned on their decimal comma: what comes before it ends at one line,
    // the comma and its decimals begin there.
    QList<qreal> commaFromRight(columns.size(), 0);
    // Measured on the writer, so widths are in the same device pixels as the page.
    const QFontMetricsF bodyMetrics(m_body, m_writer.get());
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (!(columns.at(i).alignment & Qt::AlignRight))
            continue;
        evenDecimals(rows, i);
        // commaFromRight is the widest comma-and-decimals part in the column. Padding evens the
        // digit count, but glyph widths can still differ.
        for (const QStringList &row : std::as_const(rows)) {
            const qsizetype comma = row.at(i).indexOf(QLatin1Char(','));
            if (comma >= 0)
                commaFromRight[i] =
                    std::max(commaFromRight.at(i), bodyMetrics.horizontalAdvance(row.at(i).mid(comma)));
        }
    }

    const qreal rowHeight = bodyMetrics.height() * 1.5;
    // Without a note the title carries the 2 mm gap; with a note the note carries it. The calls
    // below follow the same rule.
    const qreal titleHeight = textHeight(title, font(12, true)) + (note.isEmpty() ? mm(2) : 0);
    const qreal noteHeight = note.isEmpty() ? 0 : textHeight(note, m_small) + mm(2);
    // The same height as tableHeader's row (bold line × 1.6). Both must change together, or this
    // space check goes wrong.
    const qreal headerHeight = QFontMetricsF(m_bold, m_writer.get()).height() * 1.6;
    // A table of up to twelve rows needs room for all of them before it starts. A longer one needs
    // room for only its first three, e.g. 30 rows need the title, header and three rows.
    const qsizetype rowsTogether = rows.size() <= wholeTableRows ? rows.size() : 3;
    needSpace(titleHeight + noteHeight + headerHeight + rowsTogether * rowHeight);
    textLine(title, font(12, true), note.isEmpty() ? mm(2) : 0);
    if (!note.isEmpty())
        textLine(note, m_small, mm(2));
    tableHeader(columns);
    for (const QStringList &row : std::as_const(rows)) {
        // A row that no longer fits starts a new page, which repeats the title with
        // "(Fortsetzung)" and the header.
        if (m_y + rowHeight > m_page.bottom()) {
            newPage();
            textLine(QStringLiteral("%1 (Fortsetzung)").arg(title), font(12, true), mm(2));
            tableHeader(columns);
        }
        m_painter->setFont(m_body);
        qreal x = 0;
        for (qsizetype i = 0; i < row.size(); ++i) {
            const qreal width = columns.at(i).width * m_page.width();
            const QRectF cell(x + mm(1), m_y, width - mm(2), rowHeight);
            if (columns.at(i).alignment & Qt::AlignRight) {
                const qsizetype comma = row.at(i).indexOf(QLatin1Char(','));
                // One comma position per column, shared by all rows. QString::left with -1 returns
                // the whole text, so a cell without a comma ends at the comma line, aligned with
                // the integer parts.
                const qreal commaX = cell.right() - commaFromRight.at(i);
                m_painter->drawText(QRectF(cell.left(), m_y, commaX - cell.left(), rowHeight),
                                    Qt::AlignRight | Qt::AlignVCenter, row.at(i).left(comma));
                if (comma >= 0)
                    m_painter->drawText(QRectF(commaX, m_y, cell.right() - commaX, rowHeight),
                                        Qt::AlignLeft | Qt::AlignVCenter, row.at(i).mid(comma));
            } else {
                m_painter->drawText(cell, columns.at(i).alignment | Qt::AlignVCenter, row.at(i));
            }
            // The column's left edge is the sum of the shares before it, so the shares must not
            // exceed 1.0.
            x += width;
        }
        m_y += rowHeight;
        // A thin grey rule under each row.
        m_painter->setPen(QPen(rule, mm(0.1)));
        m_painter->drawLine(QPointF(0, m_y), QPointF(m_page.width(), m_y));
        m_painter->setPen(Qt::black);
    }
    m_y += mm(6);
}

void ReportPainter::tableHeader(const QList<Column> &columns)
{
    const qreal rowHeight = QFontMetricsF(m_bold, m_writer.get()).height() * 1.6;
    // A light grey band behind the captions. Its height matches headerHeight in table().
    m_painter->fillRect(QRectF(0, m_y, m_page.width(), rowHeight), QColor(235, 235, 235));
    m_painter->setFont(m_bold);
    qreal x = 0;
    for (const Column &column : columns) {
        const qreal width = column.width * m_page.width();
        m_painter->drawText(QRectF(x + mm(1), m_y, width - mm(2), rowHeight),
                            column.alignment | Qt::AlignVCenter, column.caption);
        x += width;
    }
    m_y += rowHeight;
}

qreal ReportPainter::textHeight(const QString &text, const QFont &font) const
{
    const QFontMetricsF metrics(font, m_writer.get());
    // At least 1.25 line heights. A longer text wrapped at the page width gets the height of all
    // its lines.
    return std::max(
        metrics.height() * 1.25,
        metrics.boundingRect(QRectF(0, 0, m_page.width(), m_page.height()), textFlags, text).height());
}

void ReportPainter::textLine(const QString &text, const QFont &font, qreal gapAfter)
{
    const qreal height = textHeight(text, font);
    // The room is checked before drawing, so a line moves whole to the next page.
    needSpace(height);
    m_painter->setFont(font);
    m_painter->drawText(QRectF(0, m_y, m_page.width(), height), textFlags, text);
    m_y += height + gapAfter;
}

void ReportPainter::needSpace(qreal height)
{
    // At the top of a page no new page is started, even for a block taller than the page.
    // Otherwise an endless run of empty pages would follow.
    if (m_y > 0 && m_y + height > m_page.bottom())
        newPage();
}

void ReportPainter::newPage()
{
    // The footer is drawn before the page switch and the number is raised after it, so each footer
    // carries the number of the page it closes.
    footer();
    if (!m_writer->newPage())
        throw core::Failure(QStringLiteral("Der Bericht lässt sich nicht schreiben."));
    ++m_pageNumber;
    m_y = 0;
}

void ReportPainter::footer()
{
    // The caller's pen is restored afterwards; the font is not, and the callers set their own
    // before drawing.
    const QPen pen = m_painter->pen();
    m_painter->setPen(rule);
    m_painter->setFont(m_small);
    const QRectF area(0, m_page.bottom() + mm(3), m_page.width(), mm(5));
    m_painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                        QStringLiteral("Tankverzehr – %1").arg(m_dayText));
    // The same strip as the left text, right-aligned, so date and page number share one line.
    m_painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter,
                        QStringLiteral("Seite %1").arg(m_pageNumber));
    m_painter->setPen(pen);
}

} // namespace datatool
