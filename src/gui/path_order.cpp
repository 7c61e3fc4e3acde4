#include "path_order.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace splicora
{

namespace
{

QCollator pathCollator()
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

void SortPaths(QStringList& Paths)
{
    if (Paths.size() < 2)
        return;
    const QCollator collator = pathCollator();
    // One sort key per path, not one collation per comparison.
    struct Keyed {
        QCollatorSortKey Key;
        QString Path;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<std::size_t>(Paths.size()));
    for (const QString& path : std::as_const(Paths))
        keyed.push_back({collator.sortKey(path), path});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& A, const Keyed& B) {
        const int order = A.Key.compare(B.Key);
        return order != 0 ? order < 0 : A.Path < B.Path;
    });
    for (qsizetype i = 0; i < Paths.size(); ++i)
        Paths[i] = std::move(keyed[static_cast<std::size_t>(i)].Path);
}

void SortPathsDroppingDuplicates(QStringList& Paths)
{
    SortPaths(Paths);
    // Equal texts are neighbours now.
    Paths.erase(std::unique(Paths.begin(), Paths.end()), Paths.end());
}

} // namespace splicora
