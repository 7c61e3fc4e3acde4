// SPDX-License-Identifier: GPL-3.0-or-later
// The font of the program's windows: Tahoma 8 points at 96 dpi. The windows were laid out for its
// widths, so Wine's metric-compatible Tahoma is loaded when the system has it.
#pragma once

#include "window_designs.h"

#include <QFont>
#include <QString>

namespace splicora
{

// Where Debian's fonts-wine puts its Tahoma.
inline constexpr const char* WineFontFolder = "/usr/share/wine/fonts";

// Makes the Tahoma in Folder available to this program; false when it could not be loaded.
bool LoadProgramFont(const QString& Folder = QString::fromLatin1(WineFontFolder));

// The font a window's layout was drawn for; every window of the program has the same.
inline QFont ProgramFont(const WindowDesign& Design = MainWindowDesign())
{
    QFont font(QString::fromLatin1(Design.FontFace));
    font.setPixelSize(Design.FontPixels);
    return font;
}

} // namespace splicora
