// SPDX-License-Identifier: GPL-3.0-or-later
#include "dvd_window.h"

#include "column_alignment.h"
#include "designed_controls.h"
#include "program_font.h"
#include "qt_text.h"
#include "translations.h"
#include "window_placement.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace splicora
{

// Rows is read only here; afterwards the grid items themselves hold the checks.
DvdWindow::DvdWindow(QWidget* Owner, const DvdWindowRows& Rows) : QDialog(Owner)
{
    const WindowDesign& design = DvdTitlesDesign();
    setObjectName(QString::fromLatin1(design.Name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(TextToQString(Translated(TextId::DvdWindowCaption)));
    setFixedSize(design.ClientWidth, design.ClientHeight);
    setFont(ProgramFont(design));

    for (const ControlDesign& control : design.Controls) {
        // MakeWidget makes nothing for this kind, so the grid is made here. PlaceDesignedControl
        // still gives it its name, font and place.
        if (control.Kind == ControlKind::TitleGrid) {
            grid = new QTreeWidget(this);
            PlaceDesignedControl(grid, control);
            continue;
        }
        MakeDesignedControl(control, TextToQString(DvdTitlesText(control.Role)), this);
    }
    noteLine = DesignedControl<QLabel>(this, design, dvd_role::NoteLine);
    noteLine->setWordWrap(true);
    noteLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    noteLine->setText(TextToQString(Rows.Note));
    // Comes after every control exists, since it looks each one up by name.
    ApplyDesignedTabOrder(this, design);

    grid->setRootIsDecorated(false);
    grid->setUniformRowHeights(true);
    grid->setAllColumnsShowFocus(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Columns get fixed design widths below, so there is nothing to scroll sideways.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QStringList headers;
    for (const DvdColumnDesign& column : DvdColumns)
        headers.append(TextToQString(Translated(column.Header)));
    grid->setHeaderLabels(headers);
    // No stretching and no dragging, so each column keeps the width set below.
    grid->header()->setStretchLastSection(false);
    grid->header()->setSectionsMovable(false);
    for (const DvdColumnDesign& column : DvdColumns) {
        // column.Key is the column index, the same index used for cell texts and alignments.
        grid->header()->resizeSection(column.Key, column.Width);
        if (const auto alignment = QtAlignment(column.Alignment))
            grid->headerItem()->setTextAlignment(column.Key, *alignment);
    }
    for (std::size_t i = 0; i < Rows.Rows.size(); ++i) {
        QStringList texts;
        for (const std::string& text : Rows.Rows[i].Texts)
            texts.append(TextToQString(text));
        auto* item = new QTreeWidgetItem(grid, texts);
        // Not editable: a row can be selected and checked, but its texts cannot be changed.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The check box sits in column 0. A row past the end of Checked starts unchecked.
        item->setCheckState(0, i < Rows.Checked.size() && Rows.Checked[i] ? Qt::Checked : Qt::Unchecked);
        // A note may be longer than its cell.
        item->setToolTip(dvd_column::Note, texts[dvd_column::Note]);
        for (const DvdColumnDesign& column : DvdColumns)
            if (const auto alignment = QtAlignment(column.Alignment))
                item->setTextAlignment(column.Key, *alignment);
    }
    // Routes the grid's key presses through eventFilter so Space can be handled there.
    grid->installEventFilter(this);
    // topLevelItem gives null for an index out of range, such as -1 or past the last row, and then
    // no row is made current.
    if (QTreeWidgetItem* current = grid->topLevelItem(Rows.CurrentRow))
        grid->setCurrentItem(current);
    // Focus starts on the grid, while Enter in the window still reaches the default OK.
    grid->setFocus();

    auto* ok = DesignedControl<QPushButton>(this, design, dvd_role::Ok);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(DesignedControl<QPushButton>(this, design, dvd_role::Cancel), &QPushButton::clicked, this,
            &QDialog::reject);
}

// Row i's entry matches Rows.Rows[i]; a partially checked state counts as unchecked.
std::vector<bool> DvdWindow::Checked() const
{
    std::vector<bool> checked;
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        checked.push_back(grid->topLevelItem(i)->checkState(0) == Qt::Checked);
    return checked;
}

bool DvdWindow::eventFilter(QObject* Watched, QEvent* Event)
{
    // Space toggles the current row's check whichever cell has the focus frame.
    if (Watched == grid && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
        if (QTreeWidgetItem* item = grid->currentItem())
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        // Space is consumed even with no current row, so the tree's own Space handling never runs.
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

std::optional<std::vector<bool>> QtDvdTitles::ChooseTitles(const DvdWindowRows& Rows)
{
    // The owner's top-level window becomes the parent, or there is no parent when the port was
    // given none.
    DvdWindow window(owner ? owner->window() : nullptr, Rows);
    PlaceOverOwner(window);
    window.exec();
    // Cancel, the close button and Esc all end as rejected; only OK yields the checks.
    if (window.result() != QDialog::Accepted)
        return std::nullopt;
    return window.Checked();
}

} // namespace splicora
