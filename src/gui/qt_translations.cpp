// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace splicora
{

namespace
{

QTranslator& QtTranslator()
{
    static QTranslator translator;
    return translator;
}

} // namespace

bool InstallQtTranslations(const QLocale& Language)
{
    QTranslator& translator = QtTranslator();
    QCoreApplication::removeTranslator(&translator);
    // English is Qt's own language: an empty translator would only stand in the way.
    if (Language.language() == QLocale::English || Language.language() == QLocale::C)
        return false;
    if (!translator.load(Language, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace splicora
