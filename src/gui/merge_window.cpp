#include "merge_window.h"

#include "core_text.h"
#include "elided_path_label.h"
#include "link_label.h"
#include "main_window.h"
#include "message_boxes.h"
#include "platform.h"
#include "program_font.h"
#include "program_info.h"

#include <QCloseEvent>
#include <QCoreApplication>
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

// A bar shows positions only inside its range, as the native control does.
int BarPosition(const QProgressBar& Bar, std::int64_t Figure)
{
    return static_cast<int>(std::clamp<std::int64_t>(Figure, Bar.minimum(), Bar.maximum()));
}

} // namespace

TFMerge::TFMerge(QWidget* Parent)
    : QDialog(Parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FMerge"));
    setFixedSize(600, 152);
    setFont(ProgramFont());
    setWindowTitle(QString::fromUtf8(ApplicationTitle));
    CreateControls();
    FormCreate();
}

void TFMerge::CreateControls()
{
    // Declaration order of the fields; tab order PBFile, PBTotal, BBCancel.
    BBCancel = new QPushButton(QStringLiteral("Cancel"), this);
    BBCancel->setObjectName(QStringLiteral("BBCancel"));
    BBCancel->setGeometry(512, 112, 73, 25);
    connect(BBCancel, &QPushButton::clicked, this, [this] { BBCancelClick(); });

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

    LWeb = new TLinkLabel(QString::fromUtf8(HomePageUrl), this);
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
    // The main window has already put its version into its caption.
    if (FMain)
        setWindowTitle(FMain->windowTitle());
}

void TFMerge::FormShow()
{
    // Posted, not run here: the modal loop must be running when the engine finishes, or the
    // finish would be lost and the window left open.
    QCoreApplication::postEvent(this, new StartMergeEvent(WM_STARTMERGE, WM_STARTMERGE));
}

void TFMerge::WMStartMerge(int WParam, int LParam)
{
    if (WParam == WM_STARTMERGE && LParam == WM_STARTMERGE)
        RunMerge();
}

void TFMerge::BBCancelClick()
{
    FCancelled = true;
}

void TFMerge::LWebClick()
{
    OpenLinkText(LWeb->text());
}

void TFMerge::RunMerge()
{
    splicora::RunMerge(*this, *this);
}

void TFMerge::ShowModal()
{
    if (!FPlaced) {
        const QWidget* owner = FMain ? static_cast<const QWidget*>(FMain) : parentWidget();
        const QScreen* desktop = owner ? owner->screen() : screen();
        const QRect over = owner ? owner->frameGeometry() : desktop->availableGeometry();
        // The frame is not known before the first show; the main window's is a close guess.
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
    HoldBars(false);
    exec();
}

void TFMerge::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TFMerge::customEvent(QEvent* Event)
{
    if (Event->type() == StartMergeEvent::EventType) {
        const auto* start = static_cast<StartMergeEvent*>(Event);
        WMStartMerge(start->WParam(), start->LParam());
        return;
    }
    QDialog::customEvent(Event);
}

void TFMerge::paintEvent(QPaintEvent* Event)
{
    // Held bars would be left out of a fresh painting of the window: show them now.
    if (Event->region().intersects(PBFile->geometry()) || Event->region().intersects(PBTotal->geometry()))
        HoldBars(false);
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

void TFMerge::SetProgress(std::int64_t FileFigure, std::int64_t TotalFigure)
{
    // A bar repaints itself at once on every change, and a fast disk changes it every few
    // milliseconds: the figures are set each time, the picture follows at most every
    // BarRepaintInterval. Every box and the finish show the latest figures first.
    HoldBars(true);
    PBFile->setValue(BarPosition(*PBFile, FileFigure));
    PBTotal->setValue(BarPosition(*PBTotal, TotalFigure));
    if (!FBarsShown.isValid() || FBarsShown.hasExpired(BarRepaintInterval))
        HoldBars(false);
    QCoreApplication::processEvents();
}

void TFMerge::HoldBars(bool Hold)
{
    if (PBFile->updatesEnabled() != Hold)
        return;
    for (QProgressBar* bar : {PBFile, PBTotal})
        bar->setUpdatesEnabled(!Hold);
    if (!Hold)
        FBarsShown.start();
}

void TFMerge::AnnounceSource(const std::string& Path)
{
    HoldBars(false);
    LSource->setPath(FromUtf8(Path));
    QCoreApplication::processEvents();
}

std::int64_t TFMerge::FileBarMaximum()
{
    return PBFile->maximum();
}

std::int64_t TFMerge::TotalBarMaximum()
{
    return PBTotal->maximum();
}

void TFMerge::Finish()
{
    HoldBars(false);
    FFinishing = true;
    done(FinishedResult);
    FFinishing = false;
}

bool TFMerge::AskQuestion(const std::string& Text, bool YesByDefault)
{
    HoldBars(false);
    return splicora::AskQuestion(FromCore(Text), YesByDefault);
}

void TFMerge::ShowError(const std::string& Text)
{
    HoldBars(false);
    splicora::ShowError(FromCore(Text));
}

void TFMerge::ShowWarning(const std::string& Text)
{
    HoldBars(false);
    splicora::ShowWarning(FromCore(Text));
}

void TFMerge::ShowInformation(const std::string& Text)
{
    HoldBars(false);
    splicora::ShowInformation(FromCore(Text));
}

void TFMerge::ShowStandardError(const std::string& Message)
{
    HoldBars(false);
    splicora::ShowStandardError(FromUtf8(Message));
}

double TFMerge::Now()
{
    return platform::LocalNow();
}

void StartMerge(const TArrayOfString& SourceFiles, const QString& TargetFile)
{
    TFMerge& window = *FMerge;
    window.FCancelled = false;
    window.FSourceFiles = SourceFiles;
    window.FTargetFile = TargetFile.toStdString();
    window.SetProgress(0, 0);
    window.LSource->setPath(QString());
    window.LTarget->setPath(TargetFile);
    window.ShowModal();
}

} // namespace splicora
