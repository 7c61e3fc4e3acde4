// SPDX-License-Identifier: GPL-3.0-or-later
#include "path_order.h"

#include "qt_text.h"

#include <QLocale>

namespace splicora
{

namespace
{

QCollator PathCollator()
{
    QLocale locale;
    // The C locale's collation compares code units and knows no numbers: sort as English then.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    collator.setIgnorePunctuation(false);
    return collator;
}

} // namespace

QtPathCollation::QtPathCollation() : collator(PathCollator()) {}

int QtPathCollation::Compare(const std::string& A, const std::string& B)
{
    return collator.compare(PathToQString(A), PathToQString(B));
}

} // namespace splicora
