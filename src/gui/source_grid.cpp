// SPDX-License-Identifier: GPL-3.0-or-later
#include "source_grid.h"

#include "file_name_delegate.h"
#include "grid_keys.h"
#include "source_list.h"
#include "source_list_model.h"
#include "window_designs.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace splicora
{

// The model is parented to the grid and goes with it. Rows are selected whole, one at a time,
// never edited, and keep a fixed height; column widths come from SourceColumns.
SourceGrid::SourceGrid(SourceList& List, QWidget* Parent)
    : QTableView(Parent), listModel(new SourceListModel(List, this))
{
    setModel(listModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setSortingEnabled(false);
    setWordWrap(false);
    setShowGrid(true);
    setTabKeyNavigation(false);
    setItemDelegateForColumn(source_column::FileName, new FileNameDelegate(this));

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(SourceGridRowHeight);
    verticalHeader()->setMinimumSectionSize(SourceGridRowHeight);

    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setMinimumSectionSize(8);
    header->setFixedHeight(SourceGridRowHeight);
    for (const SourceColumnDesign& column : SourceColumns)
        header->resizeSection(column.Key, column.Width);

    // When the list changes its current row, the grid follows through ShowCurrentRow.
    connect(listModel, &SourceListModel::currentRowChanged, this, &SourceGrid::ShowCurrentRow);
    // Selecting a row lays the table out and scrolling moves its picture, for every file of a
    // batch; nothing is drawn before the batch is in, so once is enough.
    connect(listModel, &SourceListModel::updateBegun, this, [this] { followLater = true; });
    connect(listModel, &SourceListModel::updateEnded, this, [this] {
        followLater = false;
        ShowCurrentRow(this->List().Row());
    });
    // A click makes its row the list's current row.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& Current) {
                // Only a row that differs from the list's is sent, so the list's echo back through
                // ShowCurrentRow finds nothing left to change and the two never loop.
                if (Current.isValid() && SourceListModel::GridRow(Current.row()) != this->List().Row())
                    this->List().SetRow(SourceListModel::GridRow(Current.row()));
            });
    // A Ctrl+click can deselect the only row; the grid always shows its current row selected.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { KeepRowSelected(); });
    // Shows the list's current row from the start.
    ShowCurrentRow(List.Row());
}

SourceList& SourceGrid::List() const
{
    return listModel->List();
}

void SourceGrid::ShowCurrentRow(int GridRow)
{
    // A list row that maps outside the table, such as one in the fixed header rows, is ignored, as
    // is every row while a batch is being taken.
    const int tableRow = SourceListModel::TableRow(GridRow);
    if (followLater || tableRow < 0 || tableRow >= listModel->rowCount())
        return;
    // Keeps the current column, so the focused cell does not jump columns when the row changes.
    const QModelIndex index = listModel->index(tableRow, std::max(currentIndex().column(), 0));
    // Selects only when the row is not already current and selected, which avoids selection
    // signals that would change nothing.
    if (currentIndex() != index || !selectionModel()->isRowSelected(tableRow, {}))
        selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

bool SourceGrid::viewportEvent(QEvent* Event)
{
    // Only resizes of a visible grid refit the first column.
    if (Event->type() == QEvent::Resize && isVisible()) {
        // A vertical scroll bar came or went: the columns follow, and the current row stays in sight.
        const int width = columnFit.Follow(viewport()->width(), columnWidth(0));
        if (width != columnWidth(0))
            setColumnWidth(0, width);
        if (!followLater)
            scrollTo(currentIndex());
    }
    return QTableView::viewportEvent(Event);
}

void SourceGrid::keyPressEvent(QKeyEvent* Event)
{
    // Only Delete, Up and Down are named; every other key goes to RunGridKey as Other, with its
    // modifiers. When RunGridKey declines a key, the table's own handling runs, so plain arrows
    // still move the selection.
    GridKey key = GridKey::Other;
    switch (Event->key()) {
    case Qt::Key_Delete:
        key = GridKey::Delete;
        break;
    case Qt::Key_Up:
        key = GridKey::Up;
        break;
    case Qt::Key_Down:
        key = GridKey::Down;
        break;
    default:
        break;
    }
    const Qt::KeyboardModifiers held = Event->modifiers();
    if (RunGridKey(List(), key, held.testFlag(Qt::ControlModifier), held.testFlag(Qt::ShiftModifier),
                   held.testFlag(Qt::AltModifier))) {
        Event->accept();
        return;
    }
    QTableView::keyPressEvent(Event);
}

void SourceGrid::FitFirstColumn()
{
    // With columns of 200, 80 and 80 (360 in all) and a client width of 400, column 0 becomes 240;
    // when the columns are wider than the client, it shrinks instead.
    int total = 0;
    for (int col = 0; col < listModel->columnCount(); ++col)
        total += columnWidth(col);
    // The viewport without scroll bars: the width the columns are meant to fill.
    const int client = maximumViewportSize().width();
    setColumnWidth(0, columnWidth(0) + client - total);
    // Records the width the columns were fitted for.
    columnFit.Fitted(client);
}

void SourceGrid::KeepRowSelected()
{
    const int current = currentIndex().row();
    // Reselects the current row whenever it has lost its selection.
    if (current >= 0 && !selectionModel()->isRowSelected(current, QModelIndex()))
        selectRow(current);
}

} // namespace splicora
