// SPDX-License-Identifier: GPL-3.0-or-later
// The window procedure every window of the program shares: it finds the C++ object behind a
// handle and keeps exceptions from crossing into the system's code. A window owns its HWND and
// what its controls draw with, and destroys the HWND first.
#pragma once

#include "application.h"
#include "designed_window.h"

#include <exception>
#include <string>
#include <windows.h>

namespace splicora::win32
{

class WindowBase
{
public:
    WindowBase() = default;
    virtual ~WindowBase();
    WindowBase(const WindowBase&) = delete;
    WindowBase& operator=(const WindowBase&) = delete;

    HWND Handle() const { return window; }

protected:
    // Registers ClassName once (button-face background, the program's icon) and creates the window.
    // Throws when the window cannot be made.
    void CreateFrame(const wchar_t* ClassName, DWORD Style, DWORD ExStyle, const std::string& Caption,
                     HWND Owner);
    virtual LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam);
    LRESULT DefaultHandling(UINT Message, WPARAM WParam, LPARAM LParam);
    void DestroyFrame();
    // The controls now draw with Resources; the set they drew with before goes.
    void KeepDrawing(DrawingResources Resources) { drawing = std::move(Resources); }

private:
    static LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

    // Declared before the handle, so it outlives the HWND the destructor destroys.
    DrawingResources drawing;
    HWND window = nullptr;
};

// Runs a message handler; an error that escapes it ends in the standard error box and the
// program goes on. Every window and subclass procedure goes through here.
template <typename Handler>
LRESULT ReportingErrors(Handler&& Handle)
{
    try {
        return Handle();
    } catch (const std::exception& error) {
        application::ReportError(error.what());
    } catch (...) {
        application::ReportError("Unknown error");
    }
    return 0;
}

// Makes a child control at the origin; the window places it for its DPI afterwards. Throws when
// the control cannot be made.
HWND CreateControl(HWND Parent, const wchar_t* ClassName, const std::string& Text, DWORD Style, int Id,
                   DWORD ExStyle = 0);

std::string WindowText(HWND Window);
void SetControlText(HWND Window, const std::string& Text);

} // namespace splicora::win32
