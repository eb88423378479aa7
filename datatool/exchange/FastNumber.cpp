// SPDX-FileCopyrightText: 2026 Tankverzehr developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FastNumber.h"

#include "NumberText.h"

#include <QtGlobal>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <string>

namespace datatool {

namespace {

int decimalDigits(qint64 n)
{
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

// The text std::to_chars gives for a number with up to four decimals and fewer than 16 digits,
// nearly every number of a log, without its general search: the decimal m / 10^k that reads back
// to the value is found by scaling. Below 10^15 no other decimal with as few decimals lies as
// near, so it is the shortest. Written only where to_chars would write it plainly too (a tie in
// length goes to the plain form); false leaves the rest to to_chars.
bool plainShortest(double value, char *out, char **end)
{
    static constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4};
    static constexpr qint64 limit = 1000000000000000; // 10^15
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e15))
        return false;
    for (int decimals = 0; decimals <= 4; ++decimals) {
        const double scaled = std::nearbyint(magnitude * powersOfTen[decimals]);
        if (scaled >= static_cast<double>(limit) || scaled / powersOfTen[decimals] != magnitude)
            continue;
        const auto digits = static_cast<qint64>(scaled);
        const int written = decimalDigits(digits);
        // The plain form's length against the exponent form's ("5e+05", "2.5e-01"); below 10^15
        // and down to four decimals the exponent always has two digits.
        int significant = written;
        for (qint64 rest = digits; rest != 0 && rest % 10 == 0; rest /= 10)
            --significant;
        const int wholeDigits = std::max(written - decimals, 1);
        const int plain = wholeDigits + (decimals > 0 ? 1 + decimals : 0);
        const int scientific = significant + (significant > 1 ? 1 : 0) + 4;
        if (digits == 0 || plain > scientific)
            return false;
        char *c = out;
        if (negative)
            *c++ = '-';
        char reversed[20];
        int count = 0;
        for (qint64 rest = digits; count < std::max(written, decimals + 1); rest /= 10)
            reversed[count++] = static_cast<char>('0' + rest % 10);
        for (int i = count - 1; i >= 0; --i) {
            *c++ = reversed[i];
            if (i == decimals && decimals > 0)
                *c++ = '.';
        }
        *end = c;
        return true;
    }
    return false;
}

// The 15 significant digits the rule writes, cut to two decimals, for a number written without
// exponent; nothing for the others.
std::optional<double> digitsCut(double value)
{
    if (value != 0.0 && std::isfinite(value)) {
        // The 15 significant digits text() writes: d.dddddddddddddde±x. The shortest digits that
        // read back are the same when there are at most 15 of them, since a double lies nearer to
        // them than half the step between numbers of 15 digits; they are much quicker to find.
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
        if (std::find(buf, res.ptr, 'e') - buf > 16)
            res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
        const char *e = std::find(buf, res.ptr, 'e');
        int exponent = 0;
        std::from_chars(e + (e[1] == '+' ? 2 : 1), res.ptr, exponent);
        if (exponent >= -4 && exponent < 15) {
            // Written without exponent, the text keeps its digits up to the second decimal.
            char digits[32];
            int kept = 0;
            for (const char *c = buf; c != e && kept < exponent + 3; ++c) {
                if (*c != '.')
                    digits[kept++] = *c;
            }
            const double truncated =
                kept > 0 ? FastNumber::fromDigits({digits, size_t(kept)}, exponent + 1 - kept) : 0.0;
            return value < 0 ? -truncated : truncated;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<double> FastNumber::cutValue(double value)
{
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e-4 && magnitude < 1e13) {
        const double hundredfold = magnitude * 100.0;
        const double sign = std::signbit(value) ? -1.0 : 1.0;
        // A value at most one step of a double from a number of hundredths (5,37 computed as
        // 5,3700000000000001) is nearer to it than half a unit of the 15th digit (at least 5e-16
        // of the value, two steps at most 4.5e-16): the written digits are those hundredths.
        const double hundredths = std::nearbyint(hundredfold) / 100.0;
        // Neighbouring positive doubles have neighbouring bit patterns.
        const auto steps = std::bit_cast<qint64>(magnitude) - std::bit_cast<qint64>(hundredths);
        if (steps >= -1 && steps <= 1)
            return sign * hundredths;
        // The 15 digits lie within 5e-15 of the value (relative), the product within 1.2e-16 of
        // the exact hundredfold: where the product is farther than 1e-13 of itself from the whole
        // numbers around it, the digits cut to two decimals give the whole number below it.
        const double whole = std::floor(hundredfold);
        const double margin = hundredfold * 1e-13;
        if (hundredfold - whole > margin && whole + 1.0 - hundredfold > margin)
            return sign * (whole / 100.0);
    }
    if (const std::optional<double> cut = digitsCut(value))
        return cut;
    return core::NumberText::cutValue(value);
}

double FastNumber::fromDigits(std::string_view digits, int exponent)
{
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    // Up to 15 digits and 10^22 both are exact doubles, so one multiplication or division rounds
    // once, to the nearest double, as from_chars does.
    static constexpr double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (digits.size() <= 15 && exponent >= -22 && exponent <= 22) {
        qint64 whole = 0;
        for (const char digit : digits)
            whole = whole * 10 + (digit - '0');
        const double exactWhole = static_cast<double>(whole);
        return exponent < 0 ? exactWhole / powersOfTen[-exponent] : exactWhole * powersOfTen[exponent];
    }
    std::string c(digits);
    c += 'e';
    c += std::to_string(exponent);
    double value = 0.0;
    std::from_chars(c.data(), c.data() + c.size(), value);
    return value;
}

char *FastNumber::exact(double value, char decimalSeparator, char *out)
{
    if (!std::isfinite(value))
        return nullptr;
    // The shortest text that reads back, plain where that is no longer than the exponent form, as
    // std::to_chars has it.
    char *end = nullptr;
    if (!plainShortest(value, out, &end))
        end = std::to_chars(out, out + maxExactSize, value).ptr;
    for (char *c = out; c != end; ++c) {
        if (*c == 'e')
            *c = 'E';
        else if (*c == '.')
            *c = decimalSeparator;
    }
    return end;
}

} // namespace datatool
