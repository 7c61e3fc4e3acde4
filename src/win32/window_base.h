// The window procedure every window of the program shares: it finds the C++ object behind a
// handle and keeps exceptions from crossing into the system's code.
#pragma once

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
    void CreateFrame(const wchar_t* ClassName, DWORD Style, DWORD ExStyle, const std::string& Caption,
                     HWND Owner);
    virtual LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam);
    LRESULT DefaultHandling(UINT Message, WPARAM WParam, LPARAM LParam);
    void DestroyFrame();

private:
    static LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

    HWND window = nullptr;
};

// Makes a child control at the origin; the window places it for its DPI afterwards.
HWND CreateControl(HWND Parent, const wchar_t* ClassName, const std::string& Text, DWORD Style, int Id,
                   DWORD ExStyle = 0);

std::string WindowText(HWND Window);
void SetControlText(HWND Window, const std::string& Text);

} // namespace splicora::win32
