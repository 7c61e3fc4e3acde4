// SPDX-License-Identifier: GPL-3.0-or-later
// The "Add DVD" window: the titles of a disc, a check box on each, a note line, OK and Cancel.
#pragma once

#include "dvd_window_rows.h"

#include <QDialog>
#include <vector>

class QLabel;
class QTreeWidget;

namespace splicora
{

class DvdWindow : public QDialog
{
    Q_OBJECT
public:
    DvdWindow(QWidget* Owner, const DvdWindowRows& Rows);

    // The checks as they stand, one a row.
    std::vector<bool> Checked() const;
    QTreeWidget* Grid() const { return grid; }
    QLabel* NoteLine() const { return noteLine; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QTreeWidget* grid = nullptr;
    QLabel* noteLine = nullptr;
};

// The DVD window port: a fresh window, modal over Owner's window.
class QtDvdTitles : public DvdTitlePort
{
public:
    explicit QtDvdTitles(QWidget* Owner) : owner(Owner) {}
    std::optional<std::vector<bool>> ChooseTitles(const DvdWindowRows& Rows) override;

private:
    QWidget* owner;
};

} // namespace splicora
