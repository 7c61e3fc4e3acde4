// The progress window that hosts a merge job: two bars, the source and target paths, Cancel.
#pragma once

#include "merge_engine.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace splicora
{

class ElidedPathLabel;
class TLinkLabel;

// The window's private start message and the payload it must carry in both places.
inline constexpr int WM_STARTMERGE = 2662;

// The start message as a posted event; its handler runs the engine only when both payloads are
// WM_STARTMERGE.
class StartMergeEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = static_cast<QEvent::Type>(QEvent::User + WM_STARTMERGE);

    StartMergeEvent(int WParam, int LParam) : QEvent(EventType), FWParam(WParam), FLParam(LParam) {}
    int WParam() const { return FWParam; }
    int LParam() const { return FLParam; }

private:
    int FWParam;
    int FLParam;
};

// The job fields FSourceFiles, FTargetFile and FCancelled are the window's own (MergeJob); the
// engine talks to the window only through MergeHost.
class TFMerge : public QDialog, public MergeJob, private MergeHost
{
    Q_OBJECT
public:
    // The modal result the engine's finish gives the window.
    static constexpr int FinishedResult = 11;

    explicit TFMerge(QWidget* Parent = nullptr);

    QPushButton* BBCancel = nullptr;
    QProgressBar* PBFile = nullptr;
    QLabel* LFile = nullptr;
    QProgressBar* PBTotal = nullptr;
    QLabel* LTotal = nullptr;
    ElidedPathLabel* LSource = nullptr;
    ElidedPathLabel* LTarget = nullptr;
    TLinkLabel* LWeb = nullptr;

    // Runs the job held in the window's fields through the engine; called by WMStartMerge only.
    void RunMerge();

protected:
    void showEvent(QShowEvent* Event) override;
    void customEvent(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

public slots:
    // Neither Esc nor anything else dismisses the window: only the engine's finish does.
    void reject() override;

private:
    friend void StartMerge(const TArrayOfString& SourceFiles, const QString& TargetFile);

    void CreateControls();
    void FormCreate();
    void FormShow();
    void WMStartMerge(int WParam, int LParam);
    void BBCancelClick();
    void LWebClick();

    // Centres the window over the main window the first time; later shows keep its place.
    void ShowModal();

    // MergeHost
    // Sets both bars, then handles every waiting event.
    void SetProgress(std::int64_t FileFigure, std::int64_t TotalFigure) override;
    void AnnounceSource(const std::string& Path) override;
    std::int64_t FileBarMaximum() override;
    std::int64_t TotalBarMaximum() override;
    void Finish() override;
    bool AskQuestion(const std::string& Text, bool YesByDefault) override;
    void ShowError(const std::string& Text) override;
    void ShowWarning(const std::string& Text) override;
    void ShowInformation(const std::string& Text) override;
    void ShowStandardError(const std::string& Message) override;
    double Now() override;

    // Stops or resumes the bars' own repainting; resuming paints the figures they hold.
    void HoldBars(bool Hold);

    // The shortest time between two paintings of the bars while a job runs, in milliseconds.
    static constexpr int BarRepaintInterval = 40;
    QElapsedTimer FBarsShown;
    bool FPlaced = false;
    // Set while the engine's finish closes the window, the only close that is let through.
    bool FFinishing = false;
};

extern TFMerge* FMerge;

// Loads the job into FMerge, shows it modally and returns once the job is over.
void StartMerge(const TArrayOfString& SourceFiles, const QString& TargetFile);

} // namespace splicora
