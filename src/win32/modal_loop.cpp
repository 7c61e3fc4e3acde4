// SPDX-License-Identifier: GPL-3.0-or-later
#include "modal_loop.h"

#include <vector>

namespace splicora::win32
{

namespace
{

// The windows a modal window turns off, turned on again on every path out.
class DisabledWindows
{
public:
    // Only visible windows that are still enabled get turned off, and each one is recorded in
    // disabled so that the destructor can turn it back on.
    explicit DisabledWindows(HWND Except) : except(Except)
    {
        EnumThreadWindows(GetCurrentThreadId(), &DisabledWindows::Visit, reinterpret_cast<LPARAM>(this));
    }
    // Only the windows this object turned off are turned on again, so a window that was disabled
    // beforehand stays disabled.
    ~DisabledWindows()
    {
        for (HWND window : disabled)
            EnableWindow(window, TRUE);
    }
    // Copies are deleted so that no two destructors enable the same list.
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    static BOOL CALLBACK Visit(HWND Window, LPARAM Self)
    {
        auto* self = reinterpret_cast<DisabledWindows*>(Self);
        // Returning TRUE keeps the enumeration going over every top-level window of the thread.
        if (Window != self->except && IsWindowVisible(Window) && IsWindowEnabled(Window)) {
            EnableWindow(Window, FALSE);
            self->disabled.push_back(Window);
        }
        return TRUE;
    }

    HWND except;
    std::vector<HWND> disabled;
};

void Dispatch(HWND Window, MSG& Message)
{
    if (!IsDialogMessageW(Window, &Message)) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
}

} // namespace

void RunModalLoop(HWND Window, const std::function<bool()>& IsDone,
                  const std::function<bool(const MSG&)>& PreTranslate)
{
    // This is read before anything is disabled or shown, so it names the window that was active
    // before the modal one.
    HWND previous = GetActiveWindow();
    {
        DisabledWindows others(Window);
        ShowWindow(Window, SW_SHOW);
        SetForegroundWindow(Window);
        MSG message;
        // IsDone is asked before each wait, so a condition that already holds shows and hides the
        // window without handling any message.
        while (!IsDone()) {
            const BOOL got = GetMessageW(&message, nullptr, 0, 0);
            // GetMessageW gives 0 for WM_QUIT, which is posted again with its exit code so the
            // outer loop ends as well; -1 is an error and also ends the loop.
            if (got == 0) {
                PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            if (got < 0)
                break;
            if (PreTranslate && PreTranslate(message))
                continue;
            Dispatch(Window, message);
        }
        // The others come back before this one hides, so the activation does not leave the program.
    }
    ShowWindow(Window, SW_HIDE);
    if (previous && IsWindow(previous))
        SetActiveWindow(previous);
}

void HandleWaitingMessages()
{
    MSG message;
    // Messages are taken until the queue is empty; after a WM_QUIT, whatever is still waiting
    // stays queued for the outer loop.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        HWND active = GetActiveWindow();
        // Keyboard navigation goes to whichever window is active at that moment; with no active
        // window, each message is dispatched plainly.
        if (!active || !IsDialogMessageW(active, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

} // namespace splicora::win32
