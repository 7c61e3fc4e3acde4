// The font of the program's windows: Tahoma 8 points at 96 dpi. The windows were laid out for its
// widths, so Wine's metric-compatible Tahoma is loaded when the system has it.
#pragma once

#include <QFont>
#include <QString>

namespace splicora
{

// Where Debian's fonts-wine puts its Tahoma and Tahoma Bold.
inline constexpr const char* WineFontFolder = "/usr/share/wine/fonts";

// Makes the Tahoma faces in Folder available to this program; false when none could be loaded.
bool LoadProgramFont(const QString& Folder = QString::fromLatin1(WineFontFolder));

inline QFont ProgramFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return font;
}

} // namespace splicora
