// The font of the program's windows: Tahoma 8 points at 96 dpi. The windows were laid out for its
// widths, so Wine's metric-compatible Tahoma is loaded when the system has it.
#pragma once

#include <QFont>
#include <QString>

namespace splicora
{

// Where Debian's fonts-wine puts its Tahoma.
inline constexpr const char* WineFontFolder = "/usr/share/wine/fonts";

// Makes the Tahoma in Folder available to this program; false when it could not be loaded.
bool LoadProgramFont(const QString& Folder = QString::fromLatin1(WineFontFolder));

inline QFont ProgramFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return font;
}

} // namespace splicora
