// A static text drawn as a web link: blue, underlined, hand cursor; a click hands a text to the shell.
#pragma once

#include "dpi_scaling.h"
#include "gdi_handles.h"
#include "link_port.h"

#include <functional>
#include <string>
#include <windows.h>

namespace splicora::win32
{

class LinkLabel
{
public:
    // A click hands the label's own text to Links, or what Target makes of it.
    LinkLabel(HWND Parent, int Id, const std::string& Text, LinkPort& Links,
              std::function<std::string(const std::string&)> Target = nullptr);

    HWND Handle() const { return label; }
    // Sizes the label to its text at Dpi, in the link font of that DPI, at the design position Left, Top.
    void Place(int Left, int Top, UINT Dpi, const FontSpec& Font = {});

    // The parent forwards these; each returns true when the message was about this label.
    bool OnCommand(WPARAM WParam, LPARAM LParam);
    bool OnControlColour(HWND Control, HDC Dc, LRESULT& Brush);
    bool OnSetCursor(HWND Control);

private:
    HWND label;
    int id;
    LinkPort& links;
    UniqueFont font;
    std::function<std::string(const std::string&)> target;
};

// Resizes a static text to fit its text in its current font, keeping its top-left corner.
void FitStaticToText(HWND Label);

} // namespace splicora::win32
