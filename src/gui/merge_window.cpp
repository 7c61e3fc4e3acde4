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

// No close-button hint among the flags, so the title bar offers no close button; session is handed
// this window as its progress port.
MergeWindow::MergeWindow(const Ports& WindowPorts, QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), links(WindowPorts.Links),
      session(*this, WindowPorts.Boxes, WindowPorts.Clock)
{
    setObjectName(QStringLiteral("mergeWindow"));
    setFixedSize(ProgressWindowDesign().ClientWidth, ProgressWindowDesign().ClientHeight);
    setFont(ProgramFont(ProgressWindowDesign()));
    setWindowTitle(TextToQString(ApplicationTitle));
    // The controls exist before any bar, label or link is used; CopyOwnerCaption then replaces the
    // application title only when there is a parent.
    CreateControls();
    CopyOwnerCaption();
}

void MergeWindow::CreateControls()
{
    const WindowDesign& design = ProgressWindowDesign();
    for (const ControlDesign& control : design.Controls)
        MakeDesignedControl(control, QString::fromUtf8(control.Caption), this);
    // Looked up among the children just made by the loop above, so these lookups must come after
    // it.
    cancelButton = DesignedControl<QPushButton>(this, design, progress_role::Cancel);
    fileBar = DesignedControl<QProgressBar>(this, design, progress_role::FileBar);
    fileBarCaption = DesignedControl<QLabel>(this, design, progress_role::FileBarCaption);
    totalBar = DesignedControl<QProgressBar>(this, design, progress_role::TotalBar);
    totalBarCaption = DesignedControl<QLabel>(this, design, progress_role::TotalBarCaption);
    sourceShown = DesignedControl<ElidedPathLabel>(this, design, progress_role::SourceShown);
    targetShown = DesignedControl<ElidedPathLabel>(this, design, progress_role::TargetShown);
    homePageLink = DesignedControl<LinkLabel>(this, design, progress_role::HomePageLink);
    // Cancel only asks the session to stop; the window stays open until EndModal.
    connect(cancelButton, &QPushButton::clicked, this, [this] { session.RequestCancel(); });
    connect(homePageLink, &LinkLabel::clicked, this, [this] { OpenClickedLink(); });

    // Cancel is the only control that takes the focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->setFocusPolicy(child == cancelButton ? Qt::StrongFocus : Qt::NoFocus);
    // Applied after the focus policies, which leave only Cancel able to take the focus.
    ApplyDesignedTabOrder(this, design);
}

void MergeWindow::CopyOwnerCaption()
{
    // The owner has already put its version into its caption.
    if (parentWidget())
        setWindowTitle(parentWidget()->window()->windowTitle());
}

void MergeWindow::OpenClickedLink()
{
    links.OpenLink(TextFromQString(homePageLink->text()));
}

void MergeWindow::ShowModal()
{
    if (!placed) {
        // Once moved, Qt keeps the window where it is on later shows, also after the user moved it.
        PlaceOverOwner(*this);
        placed = true;
    }
    // Blocks in a local event loop until EndModal calls done().
    exec();
}

void MergeWindow::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // A spontaneous show comes from the window system, for example after the window is restored,
    // and must not start a second job.
    if (!Event->spontaneous())
        session.PostJobStart();
}

void MergeWindow::customEvent(QEvent* Event)
{
    if (Event->type() == StartMergeEvent::EventType) {
        // The job runs here, inside exec()'s event loop and on the GUI thread, after the window is
        // already on screen.
        session.RunJob();
        return;
    }
    QDialog::customEvent(Event);
}

void MergeWindow::paintEvent(QPaintEvent* Event)
{
    // Held bars would be left out of a fresh painting of the window: show them now.
    if (Event->region().intersects(fileBar->geometry()) || Event->region().intersects(totalBar->geometry()))
        session.PaintHeldBars();
    // While painting is held, the bars' own updates are off, so the session paints their current
    // figures before the window repaints.
    QDialog::paintEvent(Event);
}

void MergeWindow::closeEvent(QCloseEvent* Event)
{
    // Only the engine's finish closes the window; Alt+F4 and the like are refused.
    if (finishing)
        QDialog::closeEvent(Event);
    else
        Event->ignore();
}

void MergeWindow::keyPressEvent(QKeyEvent* Event)
{
    // Esc neither cancels nor closes.
    if (Event->key() == Qt::Key_Escape) {
        // Accepted so QDialog never sees the key and never calls reject().
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

// Empty, so nothing that calls reject() can close the dialog.
void MergeWindow::reject() {}

void MergeWindow::SetBarPositions(std::int64_t FileFigure, std::int64_t TotalFigure)
{
    // Cast to int, so the figures must stay within the range of the bars' maxima, which
    // FileBarMaximum and TotalBarMaximum report.
    fileBar->setValue(static_cast<int>(FileFigure));
    totalBar->setValue(static_cast<int>(TotalFigure));
}

void MergeWindow::HoldBarPainting(bool Hold)
{
    // With updates off, value changes on the bars do not repaint until painting is released or
    // paintEvent asks the session.
    for (QProgressBar* bar : {fileBar, totalBar})
        bar->setUpdatesEnabled(!Hold);
}

std::int64_t MergeWindow::FileBarMaximum()
{
    return fileBar->maximum();
}

std::int64_t MergeWindow::TotalBarMaximum()
{
    return totalBar->maximum();
}

void MergeWindow::ShowSourcePath(const std::string& Path)
{
    sourceShown->SetPath(PathToQString(Path));
}

void MergeWindow::ShowTargetPath(const std::string& Path)
{
    targetShown->SetPath(PathToQString(Path));
}

void MergeWindow::HandleWaitingMessages()
{
    // Lets Cancel clicks and repaints through while the job runs on this thread.
    QCoreApplication::processEvents();
}

void MergeWindow::PostStartMessage()
{
    // Qt takes ownership of the posted event and deletes it after delivery.
    QCoreApplication::postEvent(this, new StartMergeEvent);
}

void MergeWindow::EndModal(ModalResult Result)
{
    // Raised only for the length of done(), which lets closeEvent pass this close and ends exec()
    // with Result as its return value.
    finishing = true;
    done(static_cast<int>(Result));
    finishing = false;
}

} // namespace splicora
