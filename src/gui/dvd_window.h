// SPDX-License-Identifier: GPL-3.0-or-later
// The "Add DVD" window: the title sets of a disc, a check box on each, OK and Cancel.
#pragma once

#include "dvd_title_sets.h"

#include <QDialog>
#include <vector>

class QTreeWidget;

namespace splicora
{

class DvdWindow : public QDialog
{
    Q_OBJECT
public:
    DvdWindow(QWidget* Owner, const std::vector<DvdTitleSetRow>& Rows, const std::vector<bool>& Checked);

    // The checks as they stand, one a row.
    std::vector<bool> Checked() const;
    QTreeWidget* Grid() const { return grid; }

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QTreeWidget* grid = nullptr;
};

// The title set window port: a fresh window, modal over Owner's window.
class QtDvdTitleSets : public DvdTitleSetPort
{
public:
    explicit QtDvdTitleSets(QWidget* Owner) : owner(Owner) {}
    std::optional<std::vector<bool>> ChooseTitleSets(const std::vector<DvdTitleSetRow>& Rows,
                                                     const std::vector<bool>& Checked) override;

private:
    QWidget* owner;
};

} // namespace splicora
