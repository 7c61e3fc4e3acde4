#include "merge_window.h"

#include "elided_path_label.h"
#include "link_label.h"
#include "message_boxes.h"
#include "program_info.h"
#include "qt_text.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace splicora
{

TFMerge* FMerge = nullptr;

namespace
{

QFont WindowFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return font;
}

// A bar shows positions only inside its range, as the native control does.
int BarPosition(const QProgressBar& Bar, std::int64_t Figure)
{
    return static_cast<int>(std::clamp<std::int64_t>(Figure, Bar.minimum(), Bar.maximum()));
}

} // namespace

TFMerge::TFMerge(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FSession(*this, ApplicationBoxes(), FClock)
{
    setObjectName(QStringLiteral("FMerge"));
    setFixedSize(600, 152);
    setFont(WindowFont());
    setWindowTitle(TextToQString(ApplicationTitle));
    CreateControls();
    FormCreate();
}

void TFMerge::CreateControls()
{
    // Declaration order of the fields; tab order PBFile, PBTotal, BBCancel.
    BBCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BBCancel->setObjectName(QStringLiteral("BBCancel"));
    BBCancel->setGeometry(512, 112, 73, 25);
    connect(BBCancel, &QPushButton::clicked, this, [this] { FSession.BBCancelClick(); });

    PBFile = new QProgressBar(this);
    PBFile->setObjectName(QStringLiteral("PBFile"));
    PBFile->setGeometry(16, 32, 569, 17);

    LFile = new QLabel(QStringLiteral("File progress:"), this);
    LFile->setObjectName(QStringLiteral("LFile"));
    LFile->move(16, 16);

    PBTotal = new QProgressBar(this);
    PBTotal->setObjectName(QStringLiteral("PBTotal"));
    PBTotal->setGeometry(16, 80, 569, 17);

    LTotal = new QLabel(QStringLiteral("Total progress:"), this);
    LTotal->setObjectName(QStringLiteral("LTotal"));
    LTotal->move(16, 64);

    LSource = new ElidedPathLabel(this);
    LSource->setObjectName(QStringLiteral("LSource"));
    LSource->setGeometry(112, 16, 473, 13);

    LTarget = new ElidedPathLabel(this);
    LTarget->setObjectName(QStringLiteral("LTarget"));
    LTarget->setGeometry(112, 64, 473, 13);

    LWeb = new TLinkLabel(TextToQString(HomePageUrl), this);
    LWeb->setObjectName(QStringLiteral("LWeb"));
    connect(LWeb, &TLinkLabel::clicked, this, [this] { LWebClick(); });
    LWeb->move(16, 120);

    for (QProgressBar* bar : {PBFile, PBTotal}) {
        bar->setRange(0, 100);
        bar->setTextVisible(false);
    }
    // The labels fit their texts, as the layout measured them.
    for (QLabel* label : {LFile, LTotal, static_cast<QLabel*>(LWeb)})
        label->adjustSize();
    // Cancel is the only control that takes the focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->setFocusPolicy(child == BBCancel ? Qt::StrongFocus : Qt::NoFocus);
    setTabOrder(PBFile, PBTotal);
    setTabOrder(PBTotal, BBCancel);
}

void TFMerge::FormCreate()
{
    // The owner has already put its version into its caption.
    if (parentWidget())
        setWindowTitle(parentWidget()->window()->windowTitle());
}

void TFMerge::LWebClick()
{
    OpenLinkText(LWeb->text());
}

void TFMerge::ShowModal()
{
    if (!FPlaced) {
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QScreen* desktop = owner ? owner->screen() : screen();
        const QRect over = owner ? owner->frameGeometry() : desktop->availableGeometry();
        // The frame is not known before the first show; the owner's is a close guess.
        const QSize frame = size() + (owner ? owner->frameGeometry().size() - owner->size() : QSize());
        QPoint topLeft =
            over.topLeft() + QPoint((over.width() - frame.width()) / 2, (over.height() - frame.height()) / 2);
        const QRect available = desktop->availableGeometry();
        topLeft.setX(std::max(std::min(topLeft.x(), available.x() + available.width() - frame.width()),
                              available.left()));
        topLeft.setY(std::max(std::min(topLeft.y(), available.y() + available.height() - frame.height()),
                              available.top()));
        // Once moved, Qt keeps the window where it is on later shows, also after the user moved it.
        move(topLeft);
        FPlaced = true;
    }
    exec();
}

void TFMerge::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (!Event->spontaneous())
        FSession.FormShow();
}

void TFMerge::customEvent(QEvent* Event)
{
    if (Event->type() == StartMergeEvent::EventType) {
        const auto* start = static_cast<StartMergeEvent*>(Event);
        FSession.WMStartMerge(start->WParam(), start->LParam());
        return;
    }
    QDialog::customEvent(Event);
}

void TFMerge::paintEvent(QPaintEvent* Event)
{
    // Held bars would be left out of a fresh painting of the window: show them now.
    if (Event->region().intersects(PBFile->geometry()) || Event->region().intersects(PBTotal->geometry()))
        FSession.WindowPainting();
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
    PBFile->setValue(BarPosition(*PBFile, FileFigure));
    PBTotal->setValue(BarPosition(*PBTotal, TotalFigure));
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

void TFMerge::PostStartMessage(int WParam, int LParam)
{
    QCoreApplication::postEvent(this, new StartMergeEvent(WParam, LParam));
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
