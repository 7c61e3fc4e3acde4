// SPDX-License-Identifier: GPL-3.0-or-later
// How the list draws its file-name cells: a long path loses its middle, not its end, so the file
// name stays visible (VIDEO_TS/VTS_01_1.VOB and VTS_01_2.VOB stay apart), and the full path is the
// cell's tooltip; a row made of pieces (a DVD title) shows its own tip, its folder. The cell's text
// itself stays the full path.
#pragma once

#include <QStyledItemDelegate>

namespace splicora
{

class FileNameDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Public, so a test can see what the cell is drawn with.
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override;
    bool helpEvent(QHelpEvent* Event, QAbstractItemView* View, const QStyleOptionViewItem& Option,
                   const QModelIndex& Index) override;
};

} // namespace splicora
