// The font of the program's windows: Tahoma 8 points at 96 dpi where installed, Qt's substitute elsewhere.
#pragma once

#include <QFont>

namespace splicora
{

inline QFont ProgramFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return font;
}

} // namespace splicora
