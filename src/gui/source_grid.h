// SPDX-License-Identifier: GPL-3.0-or-later
// The grid sourceGrid: a table view of the source list. The list holds the rows and the current
// row; the grid draws them and hands the user's clicks back to the list.
#pragma once

#include "column_fit.h"

#include <QTableView>

namespace splicora
{

class SourceList;
class SourceListModel;

class SourceGrid : public QTableView
{
    Q_OBJECT
public:
    explicit SourceGrid(SourceList& List, QWidget* Parent = nullptr);

    SourceList& List() const;

    // Widens column 0 so the columns exactly fill the visible width.
    void FitFirstColumn();

protected:
    bool viewportEvent(QEvent* Event) override;
    // Delete, Ctrl+Up and Ctrl+Down work the list as the buttons do.
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // Selects the whole row and scrolls it into view.
    void ShowCurrentRow(int GridRow);
    void KeepRowSelected();

    SourceListModel* listModel;
    FirstColumnFit columnFit;
    // Set while the list takes a batch: the grid selects and scrolls once, at its end.
    bool followLater = false;
};

} // namespace splicora
