// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvWriter.h"

#include "FastNumber.h"
#include "TextEncoding.h"

#include "Failure.h"

#include <csv.h>

#include <algorithm>

namespace datatool {

namespace {

// endRecord flushes once the buffer holds 64 KiB (65536 bytes). The check comes only after a whole
// record, so the buffer can pass this size by one record before it is written.
constexpr qsizetype flushAt = 1 << 16;

} // namespace

CsvWriter::CsvWriter(QIODevice &device, char separator) : m_device(device), m_separator(separator)
{
    // The extra 4096 bytes leave room for the record that crosses flushAt, so typical records
    // never make the buffer reallocate; a longer record simply grows it.
    m_buffer.reserve(flushAt + 4096);
}

CsvWriter::~CsvWriter() = default;

void CsvWriter::writeBom()
{
    // The BOM only goes into the buffer, so it begins the output only when called before the first
    // record.
    m_buffer += TextEncoding::utf8Bom();
}

void CsvWriter::writeRecord(const QStringList &fields)
{
    for (const QString &field : fields)
        addField(field);
    endRecord();
}

void CsvWriter::startField()
{
    // A separator goes before every field but a record's first; endRecord clears m_recordStarted,
    // so the next record starts bare.
    if (m_recordStarted)
        m_buffer += m_separator;
    m_recordStarted = true;
}

void CsvWriter::addField(const QString &field)
{
    startField();
    appendField(field);
}

bool CsvWriter::addNumber(double value, char decimalSeparator)
{
    char text[FastNumber::maxExactSize];
    const char *end = FastNumber::exact(value, decimalSeparator, text);
    if (!end)
        return false;
    // Digits, sign, exponent and a decimal separator other than the field's: nothing to quote.
    startField();
    m_buffer.append(text, end - text);
    return true;
}

void CsvWriter::endRecord()
{
    // A record with no fields still ends in CR LF, giving an empty line.
    m_buffer += "\r\n";
    m_recordStarted = false;
    if (m_buffer.size() >= flushAt)
        flush();
}

void CsvWriter::appendField(const QString &field)
{
    // Nearly every field is ASCII with nothing to quote: its characters are its bytes.
    const auto plain = [this](QChar c) {
        return c.unicode() < 0x80 && c != QLatin1Char(m_separator) && c != QLatin1Char('"') &&
               c != QLatin1Char('\r') && c != QLatin1Char('\n');
    };
    // Fast path: with ';' as separator, "12.5" passes the test and each UTF-16 unit is copied as
    // one byte, without going through UTF-8.
    if (std::all_of(field.begin(), field.end(), plain)) {
        const qsizetype start = m_buffer.size();
        m_buffer.resize(start + field.size());
        std::transform(field.begin(), field.end(), m_buffer.begin() + start,
                       [](QChar c) { return static_cast<char>(c.unicode()); });
        return;
    }
    // The separator, quote, CR and LF are all ASCII, so checking the UTF-8 bytes finds exactly the
    // characters the fast path turned away.
    const QByteArray bytes = field.toUtf8();
    const bool needsQuotes =
        bytes.contains(m_separator) || bytes.contains('"') || bytes.contains('\r') || bytes.contains('\n');
    if (!needsQuotes) {
        m_buffer += bytes;
        return;
    }
    // Quoted, every quote doubled: at most twice the size plus the two quotes.
    const qsizetype room = 2 * bytes.size() + 2;
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + room);
    const size_t written = csv_write(m_buffer.data() + start, static_cast<size_t>(room), bytes.constData(),
                                     static_cast<size_t>(bytes.size()));
    m_buffer.resize(start + static_cast<qsizetype>(written));
}

void CsvWriter::flush()
{
    if (m_buffer.isEmpty())
        return;
    // On a short write the buffer is not cleared, so its bytes stay held after the throw.
    if (m_device.write(m_buffer) != m_buffer.size())
        throw core::Failure(m_device.errorString());
    m_buffer.clear();
}

} // namespace datatool
