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

TFMain* FMain = nullptr;
QString AppVersion;
QString AppShortVersion;

TFMain::TFMain(const Ports& WindowPorts, QWidget* Parent)
    : QWidget(Parent, Qt::Window), FPorts(WindowPorts),
      FIntake(FSources, WindowPorts.Dialogs, WindowPorts.Boxes, WindowPorts.Collation),
      FDvdIntake(FIntake, WindowPorts.Dialogs, WindowPorts.Boxes, FTitleSets),
      FButtons(FSources, FIntake, FDvdIntake, WindowPorts, *this)
{
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(TextToQString(ApplicationTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    const WindowDesign& design = MainWindowDesign();
    setFixedSize(design.ClientWidth, design.ClientHeight);
    setFont(ProgramFont());

    for (const ControlDesign& control : design.Controls) {
        if (control.Kind == ControlKind::SourceGrid) {
            SGSource = new TStringGrid(FSources, this);
            PlaceDesignedControl(SGSource, control);
            // Files and folders from the file manager: one batch, as "Add file(s)" and "Add folder" add them.
            AcceptFileDrops(
                *SGSource, [this](const std::vector<std::string>& Paths) { FIntake.AddDroppedPaths(Paths); });
            continue;
        }
        QWidget* made = MakeDesignedControl(control, QString::fromUtf8(control.Caption), this);
        if (auto* button = qobject_cast<QAbstractButton*>(made))
            connect(button, &QAbstractButton::clicked, this, [this, role = control.Role] {
                if (!FButtons.Click(role) && role == main_role::Preview)
                    BBPreviewClick();
            });
        else if (auto* link = qobject_cast<TLinkLabel*>(made))
            connect(link, &TLinkLabel::clicked, this, &TFMain::LWebClick);
    }
    ETarget = findChild<QLineEdit*>(QString::fromLatin1(design.Control(main_role::TargetPath).Name));
    ApplyDesignedTabOrder(this, design);
    SGSource->setFocus();

    qApp->installEventFilter(this);
    FormCreate();
}

TFMain::~TFMain()
{
    qApp->removeEventFilter(this);
    if (FMain == this)
        FMain = nullptr;
    // The grid watches FSources, which goes before the window's children would.
    delete SGSource;
}

void TFMain::FormCreate()
{
    // No version block: the caption ends with one space.
    const std::string version = ExecutableVersionText();
    AppVersion = TextToQString(version);
    AppShortVersion = TextToQString(ShortVersion(version));
    setWindowTitle(TextToQString(MainWindowCaption(version)));
    // The list wrote its column headers itself.
    SGSource->FitFirstColumn();
}

bool TFMain::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(Watched);
        if (widget && widget->window() == this && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F1) {
            if (Event->type() == QEvent::KeyPress)
                return FormKeyDown(static_cast<QKeyEvent*>(Event));
            // The release of a swallowed F1 goes nowhere either.
            return true;
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

bool TFMain::FormKeyDown(QKeyEvent* Event)
{
    // Shift and Ctrl are not looked at.
    if (Event->key() != Qt::Key_F1)
        return false;
    ShowAbout(FPorts.Links);
    return true;
}

// ---- the intake

void TFMain::AddSourceFile(const QString& FileName)
{
    FIntake.AddSourceFile(PathFromQString(FileName));
}

void TFMain::AddSourceFiles(const QStringList& FileNames)
{
    FIntake.AddSourceFiles(PathsFromQStrings(FileNames));
}

// ---- the controls

void TFMain::BBPreviewClick()
{
    if (FPreview)
        FPreview->exec();
}

std::string TFMain::TargetText()
{
    return PathFromQString(ETarget->text());
}

void TFMain::SetTargetText(const std::string& Text)
{
    ETarget->setText(PathToQString(Text));
}

void TFMain::StartMerge(const TArrayOfString& Files, const std::string& Target)
{
    splicora::StartMerge(Files, Target);
}

void TFMain::LWebClick()
{
    if (auto* link = qobject_cast<QLabel*>(sender()))
        FPorts.Links.OpenLink(TextFromQString(link->text()));
}

} // namespace splicora
