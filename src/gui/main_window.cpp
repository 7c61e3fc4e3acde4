#include "main_window.h"

#include "about_box.h"
#include "core_text.h"
#include "file_helpers.h"
#include "folder_scan.h"
#include "link_label.h"
#include "merge_window.h"
#include "message_boxes.h"
#include "messages.h"
#include "path_order.h"
#include "platform.h"
#include "preview_window.h"
#include "probe.h"
#include "program_font.h"
#include "program_info.h"
#include "quantity_texts.h"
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

namespace splicora
{

TFMain* FMain = nullptr;
QString AppVersion;
QString AppShortVersion;

namespace
{

constexpr int ColumnCount = 6;
constexpr int ColFileName = 0;
constexpr int ColFileSize = 1;

QString text(const char* Resource)
{
    return QString::fromUtf8(Resource);
}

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

// Shows in the application's standard error box whatever a button's work lets escape.
template <typename Work>
void runReportingErrors(Work&& DoWork)
{
    try {
        DoWork();
    } catch (const std::exception& error) {
        ShowStandardError(QString::fromUtf8(error.what()));
    }
}

} // namespace

TFMain::TFMain(QWidget* Parent) : QWidget(Parent, Qt::Window)
{
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(QString::fromUtf8(ApplicationTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(800, 600);
    setFont(ProgramFont());

    addLabel(this, QStringLiteral("LSource"), QStringLiteral("List of files to merge:"), 16, 16);

    SGSource = new TStringGrid(ColumnCount, 2, this);
    SGSource->setObjectName(QStringLiteral("SGSource"));
    SGSource->setGeometry(16, 32, 674, 442);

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

    auto* web = new TLinkLabel(QString::fromUtf8(HomePageUrl), this);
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

    ODSource.Filters = {{QStringLiteral("VOB Files (*.VOB)"), QStringLiteral("*.VOB")},
                        {QStringLiteral("MPG Files (*.MPG)"), QStringLiteral("*.MPG")},
                        {QStringLiteral("MPEG Files (*.MPEG)"), QStringLiteral("*.MPEG")},
                        {QStringLiteral("All files"), QStringLiteral("*")}};
    ODSource.FilterIndex = 0;

    qApp->installEventFilter(this);
    FormCreate();
}

TFMain::~TFMain()
{
    qApp->removeEventFilter(this);
    if (FMain == this)
        FMain = nullptr;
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
    AppVersion = FromUtf8(version);
    AppShortVersion = FromUtf8(ShortVersion(version));
    setWindowTitle(windowTitle() + QLatin1Char(' ') + AppShortVersion);

    const char* const headers[ColumnCount] = {rs::FileName,    rs::FileSize,  rs::Resolution,
                                              rs::AspectRatio, rs::FrameRate, rs::BitRate};
    for (int col = 0; col < ColumnCount; ++col)
        SGSource->SetCell(col, 0, text(headers[col]));
    SGSource->FitFirstColumn();

    SDTarget.Filters = ODSource.Filters;
    // The "MPG Files" pair.
    SDTarget.FilterIndex = 1;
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

// ---- the source list model

bool TFMain::HasSelectedFile() const
{
    const int row = SGSource->Row();
    return row >= SGSource->FixedRows() && row < SGSource->RowCount() &&
           !SGSource->Cell(SGSource->FixedCols(), row).isEmpty();
}

int TFMain::ReserveRow()
{
    const int row = SGSource->Row();
    const int candidate = row > SGSource->FixedRows() ? row : SGSource->RowCount() - 1;
    if (SGSource->Cell(ColFileSize, candidate).isEmpty())
        return candidate;
    // The rows below move down by one; the grid's own insertion keeps this linear per file.
    SGSource->InsertBlankRow(candidate + 1);
    return candidate + 1;
}

void TFMain::MoveSelectedUp()
{
    const int row = SGSource->Row();
    if (!HasSelectedFile() || row <= SGSource->FixedRows())
        return;
    for (int col = SGSource->FixedCols(); col < SGSource->ColCount(); ++col) {
        const QString above = SGSource->Cell(col, row - 1);
        SGSource->SetCell(col, row - 1, SGSource->Cell(col, row));
        SGSource->SetCell(col, row, above);
    }
    SGSource->SetRow(row - 1);
}

void TFMain::MoveSelectedDown()
{
    const int row = SGSource->Row();
    if (!HasSelectedFile() || row >= SGSource->RowCount() - 1)
        return;
    for (int col = SGSource->FixedCols(); col < SGSource->ColCount(); ++col) {
        const QString below = SGSource->Cell(col, row + 1);
        SGSource->SetCell(col, row + 1, SGSource->Cell(col, row));
        SGSource->SetCell(col, row, below);
    }
    SGSource->SetRow(row + 1);
}

void TFMain::RemoveSelected()
{
    if (!HasSelectedFile())
        return;
    const int row = SGSource->Row();
    for (int r = row; r <= SGSource->RowCount() - 2; ++r)
        for (int col = SGSource->FixedCols(); col < SGSource->ColCount(); ++col)
            SGSource->SetCell(col, r, SGSource->Cell(col, r + 1));
    if (SGSource->RowCount() > SGSource->FixedRows() + 1) {
        SGSource->SetRowCount(SGSource->RowCount() - 1);
    } else {
        for (int col = 0; col < SGSource->ColCount(); ++col)
            SGSource->SetCell(col, SGSource->FixedRows(), QString());
    }
}

void TFMain::ClearList()
{
    SGSource->SetRowCount(SGSource->FixedRows() + 1);
    for (int col = 0; col < SGSource->ColCount(); ++col)
        SGSource->SetCell(col, SGSource->FixedRows(), QString());
}

TArrayOfString TFMain::CollectSourceFiles() const
{
    TArrayOfString files;
    for (int r = SGSource->FixedRows(); r < SGSource->RowCount(); ++r) {
        const QString name = SGSource->Cell(ColFileName, r);
        if (!name.isEmpty())
            files.push_back(name.toStdString());
    }
    return files;
}

// ---- the intake

void TFMain::AddSourceFile(const QString& FileName)
{
    const int row = ReserveRow();
    const std::string path = FileName.toStdString();
    SGSource->SetCell(0, row, FileName);
    SGSource->SetCell(1, row, FromUtf8(FormatByteSize(GetFileSize64(path))));
    TVideoInfo info;
    bool found = false;
    try {
        found = ProbeVideoHeader(path, info);
    } catch (...) {
        // The row must not show another file's properties while the error is reported.
        for (int col = 2; col < ColumnCount; ++col)
            SGSource->SetCell(col, row, text(rs::Unknown));
        throw;
    }
    if (found) {
        SGSource->SetCell(2, row, FromUtf8(FormatResolution(info.Width, info.Height)));
        SGSource->SetCell(3, row, FromUtf8(FormatAspectRatio(info.AspectRatio)));
        SGSource->SetCell(4, row, FromUtf8(FormatFrameRate(info.FrameRate)));
        SGSource->SetCell(5, row, FromUtf8(FormatBitRate(info.BitRate)));
    } else {
        for (int col = 2; col < ColumnCount; ++col)
            SGSource->SetCell(col, row, text(rs::Unknown));
    }
    SGSource->SetRow(row);
}

void TFMain::AddSourceFiles(const QStringList& FileNames)
{
    QStringList batch = FileNames;
    SortPaths(batch);
    for (const QString& name : std::as_const(batch))
        AddSourceFile(name);
}

void TFMain::AddSourceFolder(const QString& Folder)
{
    QStringList found;
    const std::string folder = TrimBlanks(Folder.toStdString());
    if (!folder.empty()) {
        std::vector<std::string> scanned;
        ScanFolder(folder, scanned);
        found.reserve(static_cast<qsizetype>(scanned.size()));
        for (const std::string& path : scanned)
            found.append(FromUtf8(path));
    }
    SortPathsDroppingDuplicates(found);
    AddSourceFiles(found);
}

// ---- the controls

void TFMain::BBAddFileClick()
{
    if (ODSource.Execute(this))
        runReportingErrors([this] { AddSourceFiles(ODSource.Files); });
}

void TFMain::BBAddFolderClick()
{
    QString folder;
    if (BrowseForFolder(this, folder))
        runReportingErrors([this, &folder] { AddSourceFolder(folder); });
}

void TFMain::BBAddDVDClick() {}

void TFMain::BBMoveUpClick()
{
    MoveSelectedUp();
}

void TFMain::BBMoveDownClick()
{
    MoveSelectedDown();
}

void TFMain::BBRemoveFileClick()
{
    RemoveSelected();
}

void TFMain::BBClearClick()
{
    ClearList();
}

void TFMain::BBPreviewClick()
{
    if (FPreview)
        FPreview->exec();
}

void TFMain::BBBrowseClick()
{
    if (SDTarget.Execute(this))
        ETarget->setText(SDTarget.FileName);
}

void TFMain::BBMergeClick()
{
    if (TrimBlanks(ETarget->text().toStdString()).empty()) {
        ShowError(text(rs::TargetNotSpecified));
        return;
    }
    const TArrayOfString files = CollectSourceFiles();
    if (files.empty()) {
        ShowError(text(rs::NoFileInList));
        return;
    }
    StartMerge(files, ETarget->text());
}

void TFMain::LWebClick()
{
    if (auto* link = qobject_cast<QLabel*>(sender()))
        OpenLinkText(link->text());
}

} // namespace splicora
