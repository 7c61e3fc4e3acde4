#include "program_font.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>

namespace splicora
{

bool LoadProgramFont(const QString& Folder)
{
    // The bold face is its own file; without it Qt would embolden the regular one, a little wider.
    bool loaded = false;
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
        const QString path = QDir(Folder).filePath(QString::fromLatin1(file));
        if (QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
            loaded = true;
    }
    return loaded;
}

} // namespace splicora
