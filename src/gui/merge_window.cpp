// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge_window.h"

#include "designed_controls.h"
#include "elided_path_label.h"
#include "link_label.h"
#include "program_font.h"
#include "program_info.h"
#include "qt_text.h"
#include "window_placement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace splicora
{

TFMerge* FMerge = nullptr;

TFMerge::TFMerge(const Ports& WindowPorts, QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), FLinks(WindowPorts.Links),
      FSession(*this, WindowPorts.Boxes, WindowPorts.Clock)
{
    setObjectName(QStringLiteral("FMerge"));
    setFixedSize(ProgressWindowDesign().ClientWidth, ProgressWindowDesign().ClientHeight);
    setFont(ProgramFont(ProgressWindowDesign()));
    setWindowTitle(TextToQString(ApplicationTitle));
    CreateControls();
    FormCreate();
}

void TFMerge::CreateControls()
{
    const WindowDesign& design = ProgressWindowDesign();
    for (const ControlDesign& control : design.Controls)
        MakeDesignedControl(control, QString::fromUtf8(control.Caption), this);
    BBCancel = DesignedControl<QPushButton>(this, design, progress_role::Cancel);
    PBFile = DesignedControl<QProgressBar>(this, design, progress_role::FileBar);
    LFile = DesignedControl<QLabel>(this, design, progress_role::FileBarCaption);
    PBTotal = DesignedControl<QProgressBar>(this, design, progress_role::TotalBar);
    LTotal = DesignedControl<QLabel>(this, design, progress_role::TotalBarCaption);
    LSource = DesignedControl<ElidedPathLabel>(this, design, progress_role::SourceShown);
    LTarget = DesignedControl<ElidedPathLabel>(this, design, progress_role::TargetShown);
    LWeb = DesignedControl<TLinkLabel>(this, design, progress_role::HomePageLink);
    connect(BBCancel, &QPushButton::clicked, this, [this] { FSession.RequestCancel(); });
    connect(LWeb, &TLinkLabel::clicked, this, [this] { LWebClick(); });

    // Cancel is the only control that takes the focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->setFocusPolicy(child == BBCancel ? Qt::StrongFocus : Qt::NoFocus);
    ApplyDesignedTabOrder(this, design);
}

void TFMerge::FormCreate()
{
    // The owner has already put its version into its caption.
    if (parentWidget())
        setWindowTitle(parentWidget()->window()->windowTitle());
}

void TFMerge::LWebClick()
{
    FLinks.OpenLink(TextFromQString(LWeb->text()));
}

void TFMerge::ShowModal()
{
    if (!FPlaced) {
        // Once moved, Qt keeps the window where it is on later shows, also after the user moved it.
        PlaceOverOwner(*this);
        FPlaced = true;
    }
    exec();
}

void TFMerge::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (!Event->spontaneous())
        FSession.PostJobStart();
}

void TFMerge::customEvent(QEvent* Event)
{
    if (Event->type() == StartMergeEvent::EventType) {
        FSession.RunJob();
        return;
    }
    QDialog::customEvent(Event);
}

void TFMerge::paintEvent(QPaintEvent* Event)
{
    // Held bars would be left out of a fresh painting of the window: show them now.
    if (Event->region().intersects(PBFile->geometry()) || Event->region().intersects(PBTotal->geometry()))
        FSession.PaintHeldBars();
    QDialog::paintEvent(Event);
}

void TFMerge::closeEvent(QCloseEvent* Event)
{
    // Only the engine's finish closes the window; Alt+F4 and the like are refused.
    if (FFinishing)
        QDialog::closeEvent(Event);
    else
        Event->ignore();
}

void TFMerge::keyPressEvent(QKeyEvent* Event)
{
    // Esc neither cancels nor closes.
    if (Event->key() == Qt::Key_Escape) {
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TFMerge::reject() {}

void TFMerge::SetBarPositions(std::int64_t FileFigure, std::int64_t TotalFigure)
{
    PBFile->setValue(static_cast<int>(FileFigure));
    PBTotal->setValue(static_cast<int>(TotalFigure));
}

void TFMerge::HoldBarPainting(bool Hold)
{
    for (QProgressBar* bar : {PBFile, PBTotal})
        bar->setUpdatesEnabled(!Hold);
}

std::int64_t TFMerge::FileBarMaximum()
{
    return PBFile->maximum();
}

std::int64_t TFMerge::TotalBarMaximum()
{
    return PBTotal->maximum();
}

void TFMerge::ShowSourcePath(const std::string& Path)
{
    LSource->setPath(PathToQString(Path));
}

void TFMerge::ShowTargetPath(const std::string& Path)
{
    LTarget->setPath(PathToQString(Path));
}

void TFMerge::HandleWaitingMessages()
{
    QCoreApplication::processEvents();
}

void TFMerge::PostStartMessage()
{
    QCoreApplication::postEvent(this, new StartMergeEvent);
}

void TFMerge::EndModal(int Result)
{
    FFinishing = true;
    done(Result);
    FFinishing = false;
}

void StartMerge(const TArrayOfString& SourceFiles, const std::string& TargetFile)
{
    FMerge->Session().StartMerge(SourceFiles, TargetFile);
}

} // namespace splicora
