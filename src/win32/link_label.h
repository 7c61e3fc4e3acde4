// SPDX-License-Identifier: GPL-3.0-or-later
// A static text that works as a web link: drawn blue with a hand cursor (the window's layout gives
// it its underlined font); a click hands a text to the shell.
#pragma once

#include "ports.h"

#include <functional>
#include <string>
#include <windows.h>

namespace splicora::win32
{

class LinkLabel
{
public:
    // Label is the window's static text with SS_NOTIFY; a click hands its own text to Links, or
    // what Target makes of it.
    LinkLabel(HWND Label, LinkPort& Links, std::function<std::string(const std::string&)> Target = nullptr);

    HWND Handle() const { return label; }

    // The parent hands every message here first: a click, the colour and the cursor of this label
    // are handled here (true, with Result to return), everything else is left to the parent.
    bool HandleParentMessage(UINT Message, WPARAM WParam, LPARAM LParam, LRESULT& Result);

private:
    HWND label;
    LinkPort& links;
    std::function<std::string(const std::string&)> target;
};

} // namespace splicora::win32
