// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace core {

namespace {

bool isBlank(QChar c)
{
    // Only space and tab are trimmed; a line feed or other white space makes the text unreadable.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool NumberText::isNumeric(const QString &text)
{
    return read(text).has_value();
}

std::optional<double> NumberText::read(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;

    // The comma becomes '.', and group dots never enter it.
    std::string mantissa; // digits of the number, in C notation for from_chars
    bool negative = false;
    qsizetype i = begin;
    // The sign is kept apart and applied at the end, so from_chars sees an unsigned mantissa. "-0"
    // therefore reads as negative zero.
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }

    bool sawDigit = false;
    bool sawComma = false;
    // integerDigits counts digits from the first nonzero one up to the comma ("0012,5" gives 2).
    // leadingFractionZeros counts zeros after the comma before the first nonzero digit ("0,003"
    // gives 2).
    long long integerDigits = 0; // significant digits before the comma, for telling overflow from underflow
    long long leadingFractionZeros = 0;
    bool significantSeen = false;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            sawDigit = true;
            mantissa.push_back(static_cast<char>(c.unicode()));
            if (c != QLatin1Char('0'))
                significantSeen = true;
            if (!sawComma && significantSeen)
                ++integerDigits;
            else if (sawComma && !significantSeen)
                ++leadingFractionZeros;
        } else if (c == QLatin1Char('.')) {
            // Dots are skipped after the comma as well: "1,2.5" reads as 1.25.
            continue; // group separator
        } else if (c == QLatin1Char(',') && !sawComma) {
            sawComma = true;
            mantissa.push_back('.');
        } else {
            // A second comma also ends the digits here and is then refused by the end test below:
            // "1,2,3" gives nothing.
            break;
        }
    }
    // A text of only a sign, dots or a comma has no digit and is refused.
    if (!sawDigit)
        return std::nullopt;

    long long exponent = 0;
    if (i < end && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        ++i;
        bool expNegative = false;
        if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            expNegative = text[i] == QLatin1Char('-');
            ++i;
        }
        bool expDigit = false;
        for (; i < end && isDigit(text[i]); ++i) {
            expDigit = true;
            // Further exponent digits are ignored once it passes 100000000, so the long long
            // cannot overflow. Such an exponent is out of range either way, and the magnitude test
            // decides the direction.
            if (exponent < 100000000)
                exponent = exponent * 10 + (text[i].unicode() - '0');
        }
        if (!expDigit)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    // Anything left over, as in "12 km" or "1E5x", refuses the whole text.
    if (i != end)
        return std::nullopt;

    // Example: "1.234,5E-2" builds "1234.5e-2", which reads as 12.345.
    const std::string c = mantissa + "e" + std::to_string(exponent);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(c.data(), c.data() + c.size(), value);
    // from_chars reports overflow and underflow alike. With no nonzero digit the value is zero
    // ("0E999999"). Otherwise "12,5E308" has magnitude 1+308 = 309 and gives nothing, while
    // "0,0012E-330" has magnitude -3-330 = -333 and reads as zero.
    if (ec == std::errc::result_out_of_range) {
        if (!significantSeen)
            value = 0.0;
        else {
            // The decimal exponent of the leading significant digit tells which way it left the range.
            const long long magnitude =
                integerDigits > 0 ? integerDigits - 1 + exponent : -(leadingFractionZeros + 1) + exponent;
            if (magnitude > 0)
                return std::nullopt;
            value = 0.0;
        }
    } else if (ec != std::errc() || ptr != c.data() + c.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

QString NumberText::text(double value)
{
    // read() refuses these words, since they contain no digit.
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Unendlich") : QStringLiteral("Unendlich");
    if (value == 0.0)
        return QStringLiteral("0");

    // Round to 15 significant digits: d.dddddddddddddde±x
    char buf[64];
    // One digit, a point, 14 digits and an exponent. 1234.5 gives "1.23450000000000e+03", so
    // digits is "123450000000000" and the exponent is 3.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    // Rounded up to 15 digits, the largest doubles would be written as a number beyond the range
    // of a double, which no longer reads back; those are rounded toward zero instead.
    const std::string largest = "179769313486231";
    // Both texts are 15 digits long, so string order is numeric order.
    if (exponent == 308 && digits > largest)
        digits = largest;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = value < 0 ? "-" : "";
    // Example: 0.00012 has exponent -4 and is written "0," plus three zeros plus "12", giving
    // "0,00012".
    if (exponent >= 15 || exponent < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "," + digits.substr(1);
        const int absExp = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (absExp < 10)
            out += "0";
        out += std::to_string(absExp);
    } else if (exponent < 0) {
        out += "0," + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t intLen = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            // Missing integer places are padded: 1200 has digits "12" and intLen 4, giving "1200".
            out += digits + std::string(intLen - digits.size(), '0');
        } else {
            out += digits.substr(0, intLen) + "," + digits.substr(intLen);
        }
    }
    return QString::fromLatin1(out.c_str());
}

std::optional<double> NumberText::cutValue(double value)
{
    // Example: 6.666… gives 6.66.
    return read(cut(text(value)));
}

QString NumberText::exact(double value, char decimalSeparator)
{
    if (!std::isfinite(value))
        return text(value);
    char buffer[64];
    // Without a format, to_chars writes the shortest round-trip form: 0.1 gives "0.1", which
    // becomes "0,1" with a comma separator.
    char *const written = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    for (char *c = buffer; c != written; ++c) {
        if (*c == 'e')
            *c = 'E';
        else if (*c == '.')
            *c = decimalSeparator;
    }
    return QString::fromLatin1(buffer, written - buffer);
}

QString NumberText::cut(const QString &text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // Integers and exponent forms without a comma, such as "1E+15", are returned unchanged.
    if (comma < 0)
        return text;
    // A number text in exponent form keeps its exponent: cutting it off would turn 1,5E-05 into
    // "1,5E", which is no number, and 1,2345E-05 into 1,23, a value 100,000 times too large.
    const qsizetype exponent = text.indexOf(QLatin1Char('E'), comma, Qt::CaseInsensitive);
    // "1,2345E-05" gives "1,23E-05", and "1,5E-05" keeps "1,5" because the E comes first. A text
    // with an E that is no number is cut plainly.
    if (exponent > comma && NumberText::isNumeric(text))
        return text.left(qMin(comma + 3, exponent)) + text.mid(exponent);
    // Truncation: "6,669" gives "6,66"; a text with fewer than two decimals stays whole.
    return text.left(comma + 3);
}

} // namespace core
