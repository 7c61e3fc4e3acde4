// Helpers for driving the program's real windows from a test on the GUI thread.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <windows.h>

namespace splicora::test
{

// Handles waiting messages until Done() holds or Limit passes; false on timeout.
bool PumpUntil(const std::function<bool()>& Done, std::chrono::milliseconds Limit = std::chrono::seconds(20));

// Runs Action once from inside whatever modal loop is running when the thread next idles, after
// the time given (a thread timer keeps running in modal loops).
void AfterModalStarts(std::function<void()> Action, UINT DelayMs = 50);

std::string TextOf(HWND Window);

} // namespace splicora::test
