#include "main_window.h"

#include "about_box.h"
#include "about_lines.h"
#include "designed_controls.h"
#include "file_drop.h"
#include "file_helpers.h"
#include "link_label.h"
#include "merge_session.h"
#include "merge_window.h"
#include "message_boxes.h"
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

namespace
{

using ClickHandler = void (TFMain::*)();

// What a click on each button of the window starts.
ClickHandler HandlerOf(int Role)
{
    switch (Role) {
    case main_role::AddFiles:
        return &TFMain::BBAddFileClick;
    case main_role::AddFolder:
        return &TFMain::BBAddFolderClick;
    case main_role::AddDvd:
        return &TFMain::BBAddDVDClick;
    case main_role::MoveUp:
        return &TFMain::BBMoveUpClick;
    case main_role::MoveDown:
        return &TFMain::BBMoveDownClick;
    case main_role::RemoveFile:
        return &TFMain::BBRemoveFileClick;
    case main_role::ClearList:
        return &TFMain::BBClearClick;
    case main_role::Preview:
        return &TFMain::BBPreviewClick;
    case main_role::BrowseTarget:
        return &TFMain::BBBrowseClick;
    case main_role::MergeFiles:
        return &TFMain::BBMergeClick;
    case main_role::HomePageLink:
        return &TFMain::LWebClick;
    }
    return nullptr;
}

} // namespace

TFMain::TFMain(QWidget* Parent)
    : QWidget(Parent, Qt::Window), FIntake(FSources, FDialogs, ApplicationBoxes(), FCollation),
      FDvdIntake(FIntake, FDialogs, ApplicationBoxes(), FTitleSets)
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
            connect(button, &QAbstractButton::clicked, this, HandlerOf(control.Role));
        else if (auto* link = qobject_cast<TLinkLabel*>(made))
            connect(link, &TLinkLabel::clicked, this, HandlerOf(control.Role));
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
    ShowAbout();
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

void TFMain::BBAddFileClick()
{
    FIntake.AddFilesClick();
}

void TFMain::BBAddFolderClick()
{
    FIntake.AddFolderClick();
}

void TFMain::BBAddDVDClick()
{
    FDvdIntake.AddDvdClick();
}

void TFMain::BBMoveUpClick()
{
    FSources.MoveSelectedUp();
}

void TFMain::BBMoveDownClick()
{
    FSources.MoveSelectedDown();
}

void TFMain::BBRemoveFileClick()
{
    FSources.RemoveSelected();
}

void TFMain::BBClearClick()
{
    FSources.ClearList();
}

void TFMain::BBPreviewClick()
{
    if (FPreview)
        FPreview->exec();
}

void TFMain::BBBrowseClick()
{
    std::string target;
    if (FDialogs.ChooseSaveFile(TargetDialogSettings(), target))
        ETarget->setText(PathToQString(target));
}

void TFMain::BBMergeClick()
{
    FMergeButton.Click(
        PathFromQString(ETarget->text()), FSources, ApplicationBoxes(),
        [](const TArrayOfString& Files, const std::string& Target) { StartMerge(Files, Target); });
}

void TFMain::LWebClick()
{
    if (auto* link = qobject_cast<QLabel*>(sender()))
        OpenLinkText(link->text());
}

} // namespace splicora
