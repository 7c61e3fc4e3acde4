// SPDX-License-Identifier: GPL-3.0-or-later
#include "quantity_texts.h"

#include "platform.h"

#include <cmath>
#include <cstdlib>

namespace splicora
{

namespace
{

struct ByteUnit {
    int Shift; // the divisor is 2^Shift
    int Decimals;
    const char* Symbol;
};

// From the top: the first unit whose divisor the magnitude reaches.
constexpr ByteUnit ByteUnits[] = {
    {40, 4, "TB"}, {30, 3, "GB"}, {20, 2, "MB"}, {10, 1, "kB"}, {0, 0, "B"},
};

constexpr std::uint64_t PowerOfTen(int Exponent)
{
    std::uint64_t result = 1;
    for (int i = 0; i < Exponent; ++i)
        result *= 10;
    return result;
}

// Right-aligns Text in a field of Width characters filled with "0"; longer texts stay whole.
std::string PadLeftWithZeros(std::string Text, int Width)
{
    if (Width > 0 && Text.size() < static_cast<std::size_t>(Width))
        Text.insert(0, static_cast<std::size_t>(Width) - Text.size(), '0');
    return Text;
}

// Whole milliseconds of a date-time value. Values no clock gives count as 0; the bound keeps the
// difference of two values inside 64 bits.
std::int64_t Milliseconds(LocalDays Value)
{
    constexpr double MillisecondsPerDay = 24 * 60 * 60 * 1000.0;
    const double ms = Value * MillisecondsPerDay;
    if (!std::isfinite(ms) || std::fabs(ms) > 4.0e18)
        return 0;
    return std::llround(ms);
}

} // namespace

std::string FormatByteSize(std::int64_t Count)
{
    // Two's-complement magnitude, so the most negative count gives 2^63 rather than overflowing.
    const std::uint64_t magnitude =
        Count < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(Count) : static_cast<std::uint64_t>(Count);

    const ByteUnit* unit = &ByteUnits[std::size(ByteUnits) - 1];
    for (const auto& candidate : ByteUnits) {
        if (magnitude >= (std::uint64_t{1} << candidate.Shift)) {
            unit = &candidate;
            break;
        }
    }

    // Exact integer arithmetic: whole units plus the remainder scaled to the decimals and rounded
    // half away from zero (printf would round exact binary halves to even).
    const std::uint64_t scale = PowerOfTen(unit->Decimals);
    std::uint64_t whole = magnitude >> unit->Shift;
    const std::uint64_t remainder = magnitude - (whole << unit->Shift);
    std::uint64_t fraction = 0;
    if (unit->Shift > 0) {
        const std::uint64_t half = std::uint64_t{1} << (unit->Shift - 1);
        fraction = (remainder * scale + half) >> unit->Shift;
        if (fraction >= scale) {
            fraction -= scale;
            ++whole;
        }
    }

    std::string text = Count < 0 ? "-" : "";
    text += std::to_string(whole);
    if (unit->Decimals > 0)
        text += platform::DecimalSeparator() + PadLeftWithZeros(std::to_string(fraction), unit->Decimals);
    return text + " " + unit->Symbol;
}

std::string ZeroPad(std::int32_t Value, int Width)
{
    return PadLeftWithZeros(std::to_string(Value), Width);
}

std::string FormatElapsedTime(LocalDays Start, LocalDays End)
{
    const std::int64_t difference = Milliseconds(End) - Milliseconds(Start);
    const std::int64_t seconds = (difference < 0 ? -difference : difference) / 1000;
    const std::string separator = platform::TimeSeparator();
    // Hours keep counting past a day; they may exceed what ZeroPad's 32 bits hold.
    return PadLeftWithZeros(std::to_string(seconds / 3600), 2) + separator +
           ZeroPad(static_cast<std::int32_t>(seconds % 3600 / 60), 2) + separator +
           ZeroPad(static_cast<std::int32_t>(seconds % 60), 2);
}

} // namespace splicora
