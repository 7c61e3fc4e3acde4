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
    // A row made of pieces (a DVD title) has a tip of its own, its folder; a file shows its path.
    QString tip = Index.data(Qt::ToolTipRole).toString();
    if (tip.isEmpty())
        tip = Index.data(Qt::DisplayRole).toString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(Event->globalPos(), tip, View->viewport(), View->visualRect(Index));
    return true;
}

} // namespace splicora
