// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window that hosts a merge job: two bars, the source and target paths, Cancel.
#pragma once

#include "merge_session.h"

#include <QDialog>
#include <QEvent>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace splicora
{

class ElidedPathLabel;
class LinkLabel;

// The window's private start message, posted to itself once it is visible; its handler runs the job.
class StartMergeEvent : public QEvent
{
public:
    // Only this window posts or receives it, so the first user type cannot meet another's.
    static constexpr QEvent::Type EventType = QEvent::User;

    StartMergeEvent() : QEvent(EventType) {}
};

// The window draws a MergeSession, which holds the job (Sources, TargetFile, Cancelled)
// and hosts the engine.
class MergeWindow : public QDialog, private ProgressWindowPort
{
    Q_OBJECT
public:
    // Takes its caption from Parent's window and centres itself over it on its first show.
    // Its boxes, links and clock go through WindowPorts.
    explicit MergeWindow(const Ports& WindowPorts, QWidget* Parent = nullptr);

    MergeSession& Session() { return session; }

    QPushButton* cancelButton = nullptr;
    QProgressBar* fileBar = nullptr;
    QLabel* fileBarCaption = nullptr;
    QProgressBar* totalBar = nullptr;
    QLabel* totalBarCaption = nullptr;
    ElidedPathLabel* sourceShown = nullptr;
    ElidedPathLabel* targetShown = nullptr;
    LinkLabel* homePageLink = nullptr;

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
    void CreateControls();
    // The owner's caption, which already carries its version.
    void CopyOwnerCaption();
    void OpenClickedLink();

    // ProgressWindowPort
    void SetBarPositions(std::int64_t FileFigure, std::int64_t TotalFigure) override;
    void HoldBarPainting(bool Hold) override;
    std::int64_t FileBarMaximum() override;
    std::int64_t TotalBarMaximum() override;
    void ShowSourcePath(const std::string& Path) override;
    void ShowTargetPath(const std::string& Path) override;
    void HandleWaitingMessages() override;
    // Centres the window over its owner the first time; later shows keep its place.
    void ShowModal() override;
    void PostStartMessage() override;
    void EndModal(ModalResult Result) override;

    LinkPort& links;
    MergeSession session;
    bool placed = false;
    // Set while the engine's finish closes the window, the only close that is let through.
    bool finishing = false;
};

} // namespace splicora
