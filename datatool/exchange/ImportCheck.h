// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Checks one data row of a file to import, each field without the apostrophe the export puts
// before a text a spreadsheet would run (SpreadsheetText): the date as ImportDate reads it, kilometres (not
// 0) and litres as numbers, the consumption taken as given when it is a number and computed and cut as the
// calculator does when it is empty (and stored cut when given rounded, as a spreadsheet shows it), and the
// fill-up's plausibility. A number of a ',' file like 1.234, which means two things, is read as the whole
// file writes its numbers (NumberEvidence, asked for once, at the first such number) or refused.
#pragma once

#include "Failure.h"
#include "NumberEvidence.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace datatool {

class ImportCheck {
public:
    struct Entry {
        QString date; // TT.MM.JJJJ
        QDate day;
        double kilometres = 0;
        double litres = 0;
        double consumption = 0;
        bool implausible = false;
        bool twoDigitYear = false;
        bool roundedConsumption = false; // given rounded, stored cut
    };

    // A row refused for one of its fields: the sentence names line, field, text and reason.
    class Refusal : public core::Failure {
    public:
        Refusal(qint64 line, int field, const QString &sentence)
            : core::Failure(sentence), m_line(line), m_field(field)
        {
        }
        qint64 line() const { return m_line; }
        int field() const { return m_field; }

    private:
        qint64 m_line;
        int m_field;
    };

    // separator: that of the file, which decides how numbers are read. takeImplausible: rows that
    // fail the plausibility are taken and marked instead of refused. evidence: how the whole file
    // writes its numbers, asked for at most once.
    ImportCheck(char separator, const QDate &today, bool takeImplausible,
                std::function<NumberEvidence()> evidence);

    // fields in the order of the log's fields. Throws core::Failure naming the line, the field
    // and its text, and why it is refused.
    Entry check(qint64 line, const QStringList &fields);

    // How the numbers with a thousands point (or a ',' file's 1.234) were read, for the summary;
    // empty when there were none.
    QString numbersRead() const;

private:
    using Place = NumberEvidence::Place;

    double number(qint64 line, int field, const QString &text);
    double dependingOnReading(qint64 line, int field, const QString &text);
    Refusal notANumber(qint64 line, int field, const QString &text) const;
    Refusal ambiguous(const Place &number) const;

    char m_separator;
    QDate m_today;
    bool m_takeImplausible;
    std::function<NumberEvidence()> m_findEvidence;
    std::optional<NumberEvidence> m_evidence;
    qint64 m_grouped =
        0; // numbers whose dots were read as thousands points, or in a ',' file as decimal points
    Place m_firstGrouped;
};

} // namespace datatool
