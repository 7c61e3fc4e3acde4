// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "about_box.h"
#include "about_lines.h"
#include "designed_controls.h"
#include "file_drop.h"
#include "file_helpers.h"
#include "link_label.h"
#include "merge_window.h"
#include "preview_window.h"
#include "program_font.h"
#include "program_info.h"
#include "qt_text.h"
#include "source_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace splicora
{

QString AppVersion;
QString AppShortVersion;

MainWindow::MainWindow(const Ports& WindowPorts, QWidget* Parent)
    : QWidget(Parent, Qt::Window), ports(WindowPorts),
      intake(sources, WindowPorts.Dialogs, WindowPorts.Boxes, WindowPorts.Collation),
      dvdIntake(intake, WindowPorts.Dialogs, WindowPorts.Boxes, titleSets),
      buttons(sources, intake, dvdIntake, WindowPorts, *this)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(TextToQString(ApplicationTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    const WindowDesign& design = MainWindowDesign();
    setFixedSize(design.ClientWidth, design.ClientHeight);
    setFont(ProgramFont());

    for (const ControlDesign& control : design.Controls) {
        if (control.Kind == ControlKind::SourceGrid) {
            sourceGrid = new SourceGrid(sources, this);
            PlaceDesignedControl(sourceGrid, control);
            // Files and folders from the file manager: one batch, as "Add file(s)" and "Add folder" add them.
            AcceptFileDrops(*sourceGrid,
                            [this](const std::vector<std::string>& Paths) { intake.AddDroppedPaths(Paths); });
            continue;
        }
        QWidget* made = MakeDesignedControl(control, QString::fromUtf8(control.Caption), this);
        if (auto* button = qobject_cast<QAbstractButton*>(made))
            connect(button, &QAbstractButton::clicked, this,
                    [this, role = control.Role] { buttons.Click(role); });
        else if (auto* link = qobject_cast<LinkLabel*>(made))
            connect(link, &LinkLabel::clicked, this, &MainWindow::OpenClickedLink);
    }
    targetEdit = findChild<QLineEdit*>(QString::fromLatin1(design.Control(main_role::TargetPath).Name));
    ApplyDesignedTabOrder(this, design);
    sourceGrid->setFocus();

    qApp->installEventFilter(this);
    ShowVersion();
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    // The grid watches sources, which goes before the window's children would.
    delete sourceGrid;
}

void MainWindow::ShowVersion()
{
    // No version block: the caption ends with one space.
    const std::string version = ExecutableVersionText();
    AppVersion = TextToQString(version);
    AppShortVersion = TextToQString(ShortVersion(version));
    setWindowTitle(TextToQString(MainWindowCaption(version)));
    // The list wrote its column headers itself.
    sourceGrid->FitFirstColumn();
}

bool MainWindow::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(Watched);
        if (widget && widget->window() == this && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F1) {
            // Seen before the focused control: F1 with any modifier opens the About box and goes no
            // further; its release goes nowhere either.
            if (Event->type() == QEvent::KeyPress)
                ShowAbout(ports.Links);
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

// ---- the intake

void MainWindow::AddSourceFile(const QString& FileName)
{
    intake.AddSourceFile(PathFromQString(FileName));
}

void MainWindow::AddSourceFiles(const QStringList& FileNames)
{
    intake.AddSourceFiles(PathsFromQStrings(FileNames));
}

// ---- the controls

void MainWindow::ShowPreview(const PreviewSubject& Subject)
{
    // The window and its player exist only while it is open.
    PreviewWindow window(Subject, this);
    window.exec();
}

std::string MainWindow::TargetText()
{
    return PathFromQString(targetEdit->text());
}

void MainWindow::SetTargetText(const std::string& Text)
{
    targetEdit->setText(PathToQString(Text));
}

void MainWindow::StartMerge(const PathList& Files, const std::string& Target)
{
    if (mergeWindow)
        mergeWindow->Session().StartMerge(Files, Target);
}

void MainWindow::OpenClickedLink()
{
    if (auto* link = qobject_cast<QLabel*>(sender()))
        ports.Links.OpenLink(TextFromQString(link->text()));
}

} // namespace splicora
