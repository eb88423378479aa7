// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How a ',' file writes its numbers, told from the whole file. A number with the decimal comma
// ("38,4", "1.234,5") or a date written TT.MM.JJJJ speaks for German numbers, a decimal point that
// cannot be a thousands point ("45.5", "1.5e-05") for C notation; the numbers outweigh the dates,
// since mdb-export and our own export write German dates beside decimal points. A number like
// 1.234 means 1,234 in the one notation and 1234 in the other: the import reads it by this
// evidence, and refuses it when the file shows neither notation or both.
#pragma once

#include "TextEncoding.h"

#include <QString>
#include <QStringList>

namespace datatool {

class NumberEvidence {
public:
    enum class Reading { DecimalPoint, German, Unclear };

    struct Place {
        qint64 line = 0; // 0: none found
        int field = 0;   // a log field
        QString text;
    };

    // The fields of a data row in the order of the log's fields.
    void look(qint64 line, const QStringList &fields);

    // True once the numbers have shown both notations: nothing further can change the reading.
    bool decided() const { return m_decimalComma.line != 0 && m_decimalPoint.line != 0; }

    Reading reading() const;

    const Place &decimalComma() const { return m_decimalComma; } // the first German number
    const Place &decimalPoint() const { return m_decimalPoint; } // the first decimal point
    const Place &germanDate() const { return m_germanDate; }     // the first date TT.MM.JJJJ

    // Reads the file at path once more, streamed block by block, and looks at every data row the
    // header lets through; a row or a part of the file that cannot be read is left to the import
    // itself, which meets it in its own pass.
    static NumberEvidence ofFile(const QString &path, TextEncoding::Kind encoding);

    // A number text of a ',' file whose value depends on the reading: 1.234, 1.234.567, 1.234,5.
    static bool dependsOnReading(const QString &text);

private:
    Place m_decimalComma;
    Place m_decimalPoint;
    Place m_germanDate;
};

} // namespace datatool
