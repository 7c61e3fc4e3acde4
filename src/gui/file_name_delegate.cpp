// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_name_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace splicora
{

void FileNameDelegate::initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const
{
    QStyledItemDelegate::initStyleOption(Option, Index);
    Option->textElideMode = Qt::ElideMiddle;
}

bool FileNameDelegate::helpEvent(QHelpEvent* Event, QAbstractItemView* View,
                                 const QStyleOptionViewItem& Option, const QModelIndex& Index)
{
    if (Event->type() != QEvent::ToolTip || !View)
        return QStyledItemDelegate::helpEvent(Event, View, Option, Index);
    const QString path = Index.data(Qt::DisplayRole).toString();
    if (path.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(Event->globalPos(), path, View->viewport(), View->visualRect(Index));
    return true;
}

} // namespace splicora
