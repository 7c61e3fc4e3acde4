// SPDX-License-Identifier: GPL-3.0-or-later
// Language, separators and clock on Windows.
#include "platform.h"
#include "wide_text_win32.h"

#include <chrono>
#include <iterator>
#include <windows.h>

namespace splicora::platform
{

namespace
{

// One item of the user's locale as it stands now, or Fallback when the locale has none.
std::string UserLocaleItem(LCTYPE Item, const char* Fallback)
{
    wchar_t buffer[16] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, Item, buffer, static_cast<int>(std::size(buffer))) <= 0 ||
        buffer[0] == L'\0')
        return Fallback;
    return win32::Narrow(buffer);
}

// Days from 1899-12-30, the usual origin of day-count date values.
std::int64_t DaysFromEpoch(int Year, unsigned Month, unsigned Day)
{
    // 1970-01-01, where the system clock's days start, counted from that origin.
    constexpr std::int64_t UnixEpochInDays = 25569;
    using namespace std::chrono;
    const sys_days date{year{Year} / month{Month} / day{Day}};
    return date.time_since_epoch().count() + UnixEpochInDays;
}

constexpr double MillisecondsPerDay = 24 * 60 * 60 * 1000.0;

} // namespace

std::uint16_t SystemDefaultLangID()
{
    return GetSystemDefaultLangID();
}

std::string DecimalSeparator()
{
    return UserLocaleItem(LOCALE_SDECIMAL, ".");
}

std::string TimeSeparator()
{
    return UserLocaleItem(LOCALE_STIME, ":");
}

double LocalNow()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const double days = static_cast<double>(DaysFromEpoch(now.wYear, now.wMonth, now.wDay));
    const double milliseconds =
        ((now.wHour * 60.0 + now.wMinute) * 60.0 + now.wSecond) * 1000.0 + now.wMilliseconds;
    return days + milliseconds / MillisecondsPerDay;
}

} // namespace splicora::platform
