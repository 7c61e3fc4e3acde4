#include "source_grid.h"

#include "file_name_delegate.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace splicora
{

namespace
{

constexpr int DefaultColWidth = 72;
constexpr int DefaultRowHeight = 20;

} // namespace

TStringGrid::TStringGrid(int ColCount, int RowCount, QWidget* Parent) : QTableWidget(Parent)
{
    setColumnCount(ColCount);
    for (int col = 0; col < ColCount; ++col)
        setHorizontalHeaderItem(col, new QTableWidgetItem);
    setRowCount(RowCount - FixedRows());

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setSortingEnabled(false);
    setWordWrap(false);
    setShowGrid(true);
    setTabKeyNavigation(false);
    setItemDelegateForColumn(0, new TFileNameDelegate(this));

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(DefaultRowHeight);
    verticalHeader()->setMinimumSectionSize(DefaultRowHeight);

    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setMinimumSectionSize(8);
    header->setDefaultSectionSize(DefaultColWidth);
    header->setFixedHeight(DefaultRowHeight);
    for (int col = 0; col < ColCount; ++col)
        header->resizeSection(col, DefaultColWidth);

    // A Ctrl+click can deselect the only row; the grid always shows its current row selected.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { keepRowSelected(); });
    if (rowCount() > 0)
        SetRow(FixedRows());
}

void TStringGrid::SetRowCount(int Count)
{
    const int current = Row();
    setRowCount(std::max(Count, FixedRows() + 1) - FixedRows());
    if (current >= RowCount())
        SetRow(RowCount() - 1);
}

int TStringGrid::Row() const
{
    const int current = currentRow();
    return (current < 0 ? 0 : current) + FixedRows();
}

void TStringGrid::SetRow(int Row)
{
    const int tableRow = Row - FixedRows();
    if (tableRow < 0 || tableRow >= rowCount())
        return;
    const QModelIndex index = model()->index(tableRow, std::max(currentColumn(), 0));
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

QString TStringGrid::Cell(int Col, int Row) const
{
    const QTableWidgetItem* cell =
        Row < FixedRows() ? horizontalHeaderItem(Col) : item(Row - FixedRows(), Col);
    return cell ? cell->text() : QString();
}

void TStringGrid::SetCell(int Col, int Row, const QString& Text)
{
    if (Row < FixedRows()) {
        horizontalHeaderItem(Col)->setText(Text);
        return;
    }
    if (QTableWidgetItem* cell = item(Row - FixedRows(), Col))
        cell->setText(Text);
    else if (!Text.isEmpty())
        setItem(Row - FixedRows(), Col, new QTableWidgetItem(Text));
}

void TStringGrid::InsertBlankRow(int Row)
{
    insertRow(Row - FixedRows());
}

void TStringGrid::FitFirstColumn()
{
    int total = 0;
    for (int col = 0; col < columnCount(); ++col)
        total += columnWidth(col);
    // The viewport without scroll bars: the width the columns are meant to fill.
    const int client = maximumViewportSize().width();
    setColumnWidth(0, columnWidth(0) + client - total);
}

void TStringGrid::keepRowSelected()
{
    const int current = currentRow();
    if (current >= 0 && !selectionModel()->isRowSelected(current, QModelIndex()))
        selectRow(current);
}

} // namespace splicora
