#include "main_window.h"

#include "about_box.h"
#include "file_drop.h"
#include "file_helpers.h"
#include "link_label.h"
#include "merge_session.h"
#include "merge_window.h"
#include "message_boxes.h"
#include "platform.h"
#include "preview_window.h"
#include "program_font.h"
#include "program_info.h"
#include "qt_text.h"
#include "source_grid.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <exception>
#include <vector>

namespace splicora
{

TFMain* FMain = nullptr;
QString AppVersion;
QString AppShortVersion;

namespace
{

// A bevel drawn as a sunken line along its bottom edge.
class TBottomBevel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(0, height() - 2, width() - 1, height() - 2);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
};

QLabel* addLabel(QWidget* Window, const QString& Name, const QString& Caption, int Left, int Top)
{
    auto* label = new QLabel(Caption, Window);
    label->setObjectName(Name);
    label->setTextFormat(Qt::PlainText);
    label->move(Left, Top);
    label->adjustSize();
    return label;
}

void addBevel(QWidget* Window, const QString& Name, int Top)
{
    auto* bevel = new TBottomBevel(Window);
    bevel->setObjectName(Name);
    bevel->setGeometry(16, Top, 769, 9);
}

QIcon twoStateIcon(const QString& Picture)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/%1.svg").arg(Picture), QSize(), QIcon::Normal);
    icon.addFile(QStringLiteral(":/icons/%1_disabled.svg").arg(Picture), QSize(), QIcon::Disabled);
    return icon;
}

} // namespace

TFMain::TFMain(QWidget* Parent)
    : QWidget(Parent, Qt::Window), FIntake(FSources, FDialogs, ApplicationBoxes(), FCollation)
{
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(TextToQString(ApplicationTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(800, 600);
    setFont(ProgramFont());

    addLabel(this, QStringLiteral("LSource"), QStringLiteral("List of files to merge:"), 16, 16);

    SGSource = new TStringGrid(FSources, this);
    SGSource->setObjectName(QStringLiteral("SGSource"));
    SGSource->setGeometry(16, 32, 674, 442);
    // Files and folders from the file manager: one batch, as "Add file(s)" and "Add folder" add them.
    AcceptFileDrops(*SGSource,
                    [this](const std::vector<std::string>& Paths) { FIntake.AddDroppedPaths(Paths); });

    auto* addFile = addPictureButton(QStringLiteral("BBAddFile"), QStringLiteral("Add file(s)"),
                                     QStringLiteral("add_file"), 32, &TFMain::BBAddFileClick);
    auto* addFolder = addPictureButton(QStringLiteral("BBAddFolder"), QStringLiteral("Add folder"),
                                       QStringLiteral("add_folder"), 88, &TFMain::BBAddFolderClick);
    auto* addDvd = addPictureButton(QStringLiteral("BBAddDVD"), QStringLiteral("Add DVD"),
                                    QStringLiteral("add_dvd"), 144, &TFMain::BBAddDVDClick);
    auto* moveUp = addPictureButton(QStringLiteral("BBMoveUp"), QStringLiteral("Move up"),
                                    QStringLiteral("move_up"), 200, &TFMain::BBMoveUpClick);
    auto* moveDown = addPictureButton(QStringLiteral("BBMoveDown"), QStringLiteral("Move down"),
                                      QStringLiteral("move_down"), 256, &TFMain::BBMoveDownClick);
    auto* removeFile = addPictureButton(QStringLiteral("BBRemoveFile"), QStringLiteral("Remove file"),
                                        QStringLiteral("remove_file"), 312, &TFMain::BBRemoveFileClick);
    auto* clear = addPictureButton(QStringLiteral("BBClear"), QStringLiteral("Clear list"),
                                   QStringLiteral("clear_list"), 368, &TFMain::BBClearClick);
    auto* preview = addPictureButton(QStringLiteral("BBPreview"), QStringLiteral("Preview"),
                                     QStringLiteral("preview"), 424, &TFMain::BBPreviewClick);
    // Neither has anything behind it in this program.
    addDvd->setEnabled(false);
    preview->setEnabled(false);

    addBevel(this, QStringLiteral("Bevel1"), 480);
    addLabel(this, QStringLiteral("LTarget"), QStringLiteral("Target file:"), 16, 496);

    ETarget = new QLineEdit(this);
    ETarget->setObjectName(QStringLiteral("ETarget"));
    ETarget->setGeometry(16, 512, 674, 21);

    auto* browse = new QPushButton(QStringLiteral("Browse"), this);
    browse->setObjectName(QStringLiteral("BBBrowse"));
    browse->setGeometry(696, 512, 89, 25);
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &TFMain::BBBrowseClick);

    addBevel(this, QStringLiteral("Bevel2"), 544);

    auto* web = new TLinkLabel(TextToQString(HomePageUrl), this);
    web->setObjectName(QStringLiteral("LWeb"));
    web->move(16, 568);
    web->adjustSize();
    connect(web, &TLinkLabel::clicked, this, &TFMain::LWebClick);

    auto* merge = new QPushButton(QStringLiteral("Merge files"), this);
    merge->setObjectName(QStringLiteral("BBMerge"));
    merge->setGeometry(696, 560, 89, 25);
    merge->setAutoDefault(false);
    QFont bold;
    bold.setBold(true);
    merge->setFont(bold);
    connect(merge, &QPushButton::clicked, this, &TFMain::BBMergeClick);

    const QList<QWidget*> tabOrder{SGSource,   addFile, addFolder, addDvd,  moveUp, moveDown,
                                   removeFile, clear,   preview,   ETarget, browse, merge};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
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

QToolButton* TFMain::addPictureButton(const QString& Name, const QString& Caption, const QString& Picture,
                                      int Top, void (TFMain::*Handler)())
{
    auto* button = new QToolButton(this);
    button->setObjectName(Name);
    button->setText(Caption);
    button->setIcon(twoStateIcon(Picture));
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setGeometry(696, Top, 89, 49);
    connect(button, &QToolButton::clicked, this, Handler);
    return button;
}

void TFMain::FormCreate()
{
    std::string version;
    try {
        version = GetFileVersionText(platform::ExecutablePath());
    } catch (const std::exception&) {
        // No version block: the caption ends with one space.
    }
    AppVersion = TextToQString(version);
    AppShortVersion = TextToQString(ShortVersion(version));
    setWindowTitle(windowTitle() + QLatin1Char(' ') + AppShortVersion);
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

void TFMain::BBAddDVDClick() {}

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
    MergeFilesClick(
        PathFromQString(ETarget->text()), FSources, ApplicationBoxes(),
        [](const TArrayOfString& Files, const std::string& Target) { StartMerge(Files, Target); });
}

void TFMain::LWebClick()
{
    if (auto* link = qobject_cast<QLabel*>(sender()))
        OpenLinkText(link->text());
}

} // namespace splicora
