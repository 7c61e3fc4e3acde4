// SPDX-License-Identifier: GPL-3.0-or-later
#include "ports.h"

#include "platform.h"

#include <chrono>

namespace splicora
{

double SystemClock::Now()
{
    return platform::LocalNow();
}

std::int64_t SystemClock::Milliseconds()
{
    // The steady clock does not jump when the system time is set, so differences between two
    // readings stay meaningful.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

} // namespace splicora
