// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_font.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

namespace splicora
{

bool LoadProgramFont(const QString& Folder)
{
    // Only the regular face: Wine's tahomabd.ttf is bold in its bitmaps alone, and its outlines,
    // which smoothed text is drawn from, are as thin as the regular ones. Qt emboldens the regular
    // face instead, which is bold at every size.
    const QString path = QDir(Folder).filePath(QStringLiteral("tahoma.ttf"));
    return QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
}

} // namespace splicora
