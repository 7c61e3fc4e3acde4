// SPDX-License-Identifier: GPL-3.0-or-later
// Byte counts and elapsed times as the user reads them, with the locale's separators.
#pragma once

#include <cstdint>
#include <string>

namespace splicora
{

// Date-time values are days, the fraction being the time of day.
using LocalDays = double;

// Number, one space, power-of-two unit: "1.5 kB", "-1 B". Decimal separator from the user's locale.
std::string FormatByteSize(std::int64_t Count);
// Decimal text of Value, left-padded with "0" to at least Width characters.
std::string ZeroPad(std::int32_t Value, int Width);
// Whole seconds from Start to End, as hh:mm:ss with the locale's time separator; an End before
// Start counts as far as the other way round.
std::string FormatElapsedTime(LocalDays Start, LocalDays End);

} // namespace splicora
