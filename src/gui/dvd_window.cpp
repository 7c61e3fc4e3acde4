// SPDX-License-Identifier: GPL-3.0-or-later
#include "dvd_window.h"

#include "designed_controls.h"
#include "dialog_texts.h"
#include "program_font.h"
#include "qt_text.h"
#include "window_placement.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

namespace splicora
{

TFDvd::TFDvd(QWidget* Owner, const std::vector<DvdTitleSetRow>& Rows, const std::vector<bool>& Checked)
    : QDialog(Owner)
{
    const WindowDesign& design = DvdTitleSetsDesign();
    setObjectName(QString::fromLatin1(design.Name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(TextToQString(DvdText(dvWindowCaption)));
    setFixedSize(design.ClientWidth, design.ClientHeight);
    setFont(ProgramFont(design));

    for (const ControlDesign& control : design.Controls) {
        if (control.Kind == ControlKind::TitleSetGrid) {
            FGrid = new QTreeWidget(this);
            PlaceDesignedControl(FGrid, control);
            continue;
        }
        MakeDesignedControl(control, TextToQString(DvdTitleSetsText(control.Role)), this);
    }
    ApplyDesignedTabOrder(this, design);

    FGrid->setRootIsDecorated(false);
    FGrid->setUniformRowHeights(true);
    FGrid->setAllColumnsShowFocus(true);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QStringList headers;
    for (const std::string& header : DvdColumnHeaders())
        headers.append(TextToQString(header));
    FGrid->setHeaderLabels(headers);
    FGrid->header()->setStretchLastSection(false);
    FGrid->header()->setSectionsMovable(false);
    for (int column = 0; column < DvdColumnCount; ++column)
        FGrid->header()->resizeSection(column, TitleSetColumnWidths[column]);
    // Counts and sizes stand right-aligned, under their headers.
    const int rightAligned[] = {dcTitles, dcSize};
    for (int column : rightAligned)
        FGrid->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        QStringList texts;
        for (const std::string& text : Rows[i].Texts)
            texts.append(TextToQString(text));
        auto* item = new QTreeWidgetItem(FGrid, texts);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, i < Checked.size() && Checked[i] ? Qt::Checked : Qt::Unchecked);
        for (int column : rightAligned)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    FGrid->installEventFilter(this);
    if (FGrid->topLevelItemCount() > 0)
        FGrid->setCurrentItem(FGrid->topLevelItem(0));
    FGrid->setFocus();

    auto* ok = DesignedControl<QPushButton>(this, design, dvd_role::Ok);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(DesignedControl<QPushButton>(this, design, dvd_role::Cancel), &QPushButton::clicked, this,
            &QDialog::reject);
}

std::vector<bool> TFDvd::Checked() const
{
    std::vector<bool> checked;
    for (int i = 0; i < FGrid->topLevelItemCount(); ++i)
        checked.push_back(FGrid->topLevelItem(i)->checkState(0) == Qt::Checked);
    return checked;
}

bool TFDvd::eventFilter(QObject* Watched, QEvent* Event)
{
    // Space toggles the current row's check whichever cell has the focus frame.
    if (Watched == FGrid && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Space) {
        if (QTreeWidgetItem* item = FGrid->currentItem())
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

bool QtDvdTitleSets::ChooseTitleSets(const std::vector<DvdTitleSetRow>& Rows, std::vector<bool>& Checked)
{
    TFDvd window(FOwner ? FOwner->window() : nullptr, Rows, Checked);
    PlaceOverOwner(window);
    window.exec();
    if (window.result() != QDialog::Accepted)
        return false;
    Checked = window.Checked();
    return true;
}

} // namespace splicora
