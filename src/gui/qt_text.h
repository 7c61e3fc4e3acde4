// SPDX-License-Identifier: GPL-3.0-or-later
// The one bridge between the core's strings and Qt's. Paths are bytes as the system names the
// files (on Linux not necessarily UTF-8): they go through QFile's file-name codec, so a name that
// is not UTF-8 still shows, with a replacement character where its bad bytes are. Every other
// text of the core is UTF-8.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace splicora
{

inline QString PathToQString(const std::string& Path)
{
    return QFile::decodeName(QByteArray::fromRawData(Path.data(), static_cast<qsizetype>(Path.size())));
}

inline std::string PathFromQString(const QString& Path)
{
    return QFile::encodeName(Path).toStdString();
}

inline std::vector<std::string> PathsFromQStrings(const QStringList& Paths)
{
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(Paths.size()));
    for (const QString& path : Paths)
        paths.push_back(PathFromQString(path));
    return paths;
}

inline QString TextToQString(const std::string& Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

inline std::string TextFromQString(const QString& Text)
{
    return Text.toStdString();
}

// Message texts break lines at CR LF; a Qt box wants LF alone.
inline QString BoxTextToQString(const std::string& Text)
{
    QString text = TextToQString(Text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace splicora
