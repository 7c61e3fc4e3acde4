// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_base.h"

#include "application.h"
#include "wide_text_win32.h"

#include <stdexcept>
#include <vector>

namespace splicora::win32
{

namespace
{

// What the standard error box says when the system refuses a window.
[[noreturn]] void ThrowNotCreated(const wchar_t* ClassName)
{
    // The error code is read before building the message, which could change it.
    const DWORD code = GetLastError();
    std::string message = "The window " + Narrow(ClassName) + " could not be created";
    if (code != 0)
        message += " (system error " + std::to_string(code) + ")";
    throw std::runtime_error(message);
}

} // namespace

WindowBase::~WindowBase()
{
    DestroyFrame();
}

void WindowBase::CreateFrame(const wchar_t* ClassName, DWORD Style, DWORD ExStyle, const std::string& Caption,
                             HWND Owner)
{
    WNDCLASSEXW settings{};
    settings.cbSize = sizeof settings;
    // The class is registered once per process; later windows of the same class find it here and
    // reuse it.
    if (!GetClassInfoExW(application::Instance(), ClassName, &settings)) {
        settings = WNDCLASSEXW{};
        settings.cbSize = sizeof settings;
        settings.lpfnWndProc = &WindowBase::Procedure;
        settings.hInstance = application::Instance();
        settings.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // Following the WNDCLASS rule, a system colour index plus one stands for that colour's
        // brush.
        settings.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        settings.hIcon = application::Icon(GetSystemMetrics(SM_CXICON));
        settings.hIconSm = application::Icon(GetSystemMetrics(SM_CXSMICON));
        settings.lpszClassName = ClassName;
        if (!RegisterClassExW(&settings))
            ThrowNotCreated(ClassName);
    }
    // The last error is cleared so that a failure the system gives no code for shows no leftover
    // number.
    SetLastError(0);
    // this goes in as the creation parameter; Procedure picks it up at WM_NCCREATE and ties the
    // handle to the object.
    if (!CreateWindowExW(ExStyle, ClassName, Widen(Caption).c_str(), Style, CW_USEDEFAULT, CW_USEDEFAULT, 100,
                         100, Owner, nullptr, application::Instance(), this))
        ThrowNotCreated(ClassName);
}

void WindowBase::DestroyFrame()
{
    if (window) {
        // DestroyWindow sends WM_NCDESTROY, which already nulls window through Procedure, so the
        // handle is copied first.
        HWND closing = window;
        DestroyWindow(closing);
        window = nullptr;
    }
}

LRESULT WindowBase::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam)
{
    return DefaultHandling(Message, WParam, LParam);
}

LRESULT WindowBase::DefaultHandling(UINT Message, WPARAM WParam, LPARAM LParam)
{
    return DefWindowProcW(window, Message, WParam, LParam);
}

LRESULT CALLBACK WindowBase::Procedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    // WM_NCCREATE is the first message that carries the creation parameters; any message before it
    // finds no object and gets default handling.
    if (Message == WM_NCCREATE) {
        auto* self = static_cast<WindowBase*>(reinterpret_cast<CREATESTRUCTW*>(LParam)->lpCreateParams);
        self->window = Window;
        SetWindowLongPtrW(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(Window, Message, WParam, LParam);
    // From WM_NCDESTROY on, the handle no longer leads to the object and Handle() returns null, so
    // no late message reaches a destroyed object.
    if (Message == WM_NCDESTROY) {
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        self->window = nullptr;
        return DefWindowProcW(Window, Message, WParam, LParam);
    }
    // An exception stops here instead of unwinding through the system's code, and the message then
    // returns 0.
    return ReportingErrors([&] { return self->HandleMessage(Message, WParam, LParam); });
}

HWND CreateControl(HWND Parent, const wchar_t* ClassName, const std::string& Text, DWORD Style, int Id,
                   DWORD ExStyle)
{
    SetLastError(0);
    // WS_CHILD and WS_VISIBLE are always added; a child window's id travels in the HMENU argument.
    HWND control = CreateWindowExW(ExStyle, ClassName, Widen(Text).c_str(), WS_CHILD | WS_VISIBLE | Style, 0,
                                   0, 0, 0, Parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(Id)),
                                   application::Instance(), nullptr);
    if (!control)
        ThrowNotCreated(ClassName);
    return control;
}

std::string WindowText(HWND Window)
{
    // One extra character is kept for the terminator. GetWindowTextW stops at the terminator, and
    // Narrow reads up to it.
    std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1);
    GetWindowTextW(Window, text.data(), static_cast<int>(text.size()));
    return Narrow(text.data());
}

void SetControlText(HWND Window, const std::string& Text)
{
    SetWindowTextW(Window, Widen(Text).c_str());
}

} // namespace splicora::win32
