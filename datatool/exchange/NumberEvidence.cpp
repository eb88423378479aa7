// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberEvidence.h"

#include "CsvNumber.h"
#include "CsvReader.h"
#include "ImportHeader.h"
#include "LogRows.h"

#include "Failure.h"

#include <QRegularExpression>
#include <optional>

namespace datatool {

namespace {

// True for a text that holds both a ',' and a '.' and that CsvNumber::read accepts with ';' as the
// separator, such as "1.234,5".
bool hasGroupedDecimalComma(const QString &text)
{
    return text.contains(QLatin1Char(',')) && text.contains(QLatin1Char('.')) &&
           CsvNumber::read(text, ';').has_value();
}

bool isGermanDate(const QString &text)
{
    // Static, so it is built only once: one or two digits, a point, one or two digits, a point,
    // then a two- or four-digit year, optionally followed by a blank and more text such as a time.
    // " 5.1.2024 08:30" matches; "2024-01-05" does not.
    static const QRegularExpression germanDate(
        QStringLiteral("^[ \\t]*\\d{1,2}\\.\\d{1,2}\\.(\\d{2}|\\d{4})([ \\t].*)?$"));
    return germanDate.match(text).hasMatch();
}

// Ends the look through a file once it is decided.
struct Decided {};

} // namespace

void NumberEvidence::look(qint64 line, const QStringList &fields)
{
    if (m_germanDate.line == 0 && isGermanDate(fields.at(LogRows::Date)))
        m_germanDate = Place{line, LogRows::Date, fields.at(LogRows::Date)};
    for (int field = LogRows::Kilometres; field <= LogRows::Consumption; ++field) {
        const QString &text = fields.at(field);
        if (m_decimalComma.line == 0 && (CsvNumber::hasDecimalComma(text) || hasGroupedDecimalComma(text)))
            m_decimalComma = Place{line, field, text};
        // A point counts only when the text has no comma, does not group like German thousands,
        // and reads as a number in a ',' file. So "45.5" counts, while "1.234" is left out as
        // ambiguous.
        if (m_decimalPoint.line == 0 && text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char(',')) &&
            !CsvNumber::groupsLikeGerman(text) && CsvNumber::read(text, ',').has_value())
            m_decimalPoint = Place{line, field, text};
    }
}

NumberEvidence::Reading NumberEvidence::reading() const
{
    // Numbers outweigh dates. If both notations appear, the result is Unclear. A German date only
    // decides when no number gave a sign.
    if (m_decimalComma.line != 0)
        return m_decimalPoint.line != 0 ? Reading::Unclear : Reading::German;
    if (m_decimalPoint.line != 0)
        return Reading::DecimalPoint;
    return m_germanDate.line != 0 ? Reading::German : Reading::Unclear;
}

NumberEvidence NumberEvidence::ofFile(const QString &path, TextEncoding::Kind encoding)
{
    NumberEvidence evidence;
    // A Failure from opening or reading the file is swallowed, and the evidence gathered so far is
    // returned.
    try {
        CsvReader reader(path, encoding);
        std::optional<ImportHeader> header;
        reader.read([&](qint64 line, const QStringList &fields) {
            if (!header) {
                header.emplace(fields);
                return;
            }
            try {
                evidence.look(line, header->inLogOrder(line, fields));
            } catch (const core::Failure &) {
                return; // a row of the wrong shape: the import refuses it in its own pass
            }
            // Once both notations are seen, nothing can change the reading. Throwing Decided ends
            // the read early, and it is caught below.
            if (evidence.decided())
                throw Decided{};
        });
    } catch (const Decided &) {
    } catch (const core::Failure &) {
    }
    return evidence;
}

bool NumberEvidence::dependsOnReading(const QString &text)
{
    return CsvNumber::groupsLikeGerman(text) || hasGroupedDecimalComma(text);
}

} // namespace datatool
