#include "window_test_support.h"

#include "wide_text_win32.h"

#include <thread>
#include <vector>

namespace splicora::test
{

namespace
{
std::function<void()> pendingAction;
UINT_PTR pendingTimer = 0;

void CALLBACK RunPending(HWND, UINT, UINT_PTR Timer, DWORD)
{
    KillTimer(nullptr, Timer);
    auto action = std::move(pendingAction);
    pendingAction = nullptr;
    if (action)
        action();
}
} // namespace

bool PumpUntil(const std::function<bool()>& Done, std::chrono::milliseconds Limit)
{
    const auto until = std::chrono::steady_clock::now() + Limit;
    while (!Done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void AfterModalStarts(std::function<void()> Action, UINT DelayMs)
{
    pendingAction = std::move(Action);
    pendingTimer = SetTimer(nullptr, 0, DelayMs, &RunPending);
}

std::string TextOf(HWND Window)
{
    std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1);
    GetWindowTextW(Window, text.data(), static_cast<int>(text.size()));
    return win32::Narrow(text.data());
}

} // namespace splicora::test
