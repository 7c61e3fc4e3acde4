// A small string grid over QTableWidget: cells by column and row, row 0 being the header row.
#pragma once

#include <QString>
#include <QTableWidget>

namespace splicora
{

class TStringGrid : public QTableWidget
{
    Q_OBJECT
public:
    TStringGrid(int ColCount, int RowCount, QWidget* Parent = nullptr);

    int ColCount() const { return columnCount(); }
    // Rows including the header row.
    int RowCount() const { return rowCount() + FixedRows(); }
    // Growing appends blank rows; shrinking drops rows at the end and keeps the current row inside.
    void SetRowCount(int Count);
    int FixedRows() const { return 1; }
    int FixedCols() const { return 0; }

    // The current row, always a data row.
    int Row() const;
    // Selects the whole row and scrolls it into view.
    void SetRow(int Row);

    QString Cell(int Col, int Row) const;
    void SetCell(int Col, int Row, const QString& Text);

    // Inserts a blank data row at Row; the rows from Row on move down by one, the current row stays
    // on the file it showed.
    void InsertBlankRow(int Row);

    // Widens column 0 so the columns exactly fill the visible width.
    void FitFirstColumn();

private:
    void keepRowSelected();
};

} // namespace splicora
