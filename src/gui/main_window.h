// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the source list with its buttons, the target path and "Merge files".
#pragma once

#include "dvd_intake.h"
#include "dvd_window.h"
#include "intake.h"
#include "main_buttons.h"
#include "ports.h"
#include "source_list.h"

#include <QStringList>
#include <QWidget>

class QLineEdit;

namespace splicora
{

class LinkLabel;
class MergeWindow;
class PreviewWindow;
class SourceGrid;

class MainWindow : public QWidget, private MainWindowPort
{
    Q_OBJECT
public:
    // The window's boxes, dialogs, collation and links go through WindowPorts.
    explicit MainWindow(const Ports& WindowPorts, QWidget* Parent = nullptr);
    ~MainWindow() override;

    // The intake's entry points. An I/O error of the probe stops the batch and passes out.
    void AddSourceFile(const QString& FileName);
    void AddSourceFiles(const QStringList& FileNames);

    // The list sourceGrid shows, and the intake that fills it.
    SourceList& Sources() { return sources; }
    SourceIntake& Intake() { return intake; }

    // The progress and preview windows come after the main window at start-up; "Merge files" and
    // "Preview" reach them through here.
    void SetMergeWindow(MergeWindow* Window) { mergeWindow = Window; }
    void SetPreviewWindow(PreviewWindow* Window) { previewWindow = Window; }

    SourceGrid* sourceGrid = nullptr;
    QLineEdit* targetEdit = nullptr;

public slots:
    // "Preview" is disabled; the buttons the front layer runs have no slot of their own.
    void ShowPreview();
    void OpenClickedLink();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // MainWindowPort
    std::string TargetText() override;
    void SetTargetText(const std::string& Text) override;
    void StartMerge(const MergeSources& Sources, const std::string& Target) override;

    // The caption and the version texts, from the program's version block.
    void ShowVersion();

    Ports ports;
    SourceList sources;
    SourceIntake intake;
    QtDvdTitles dvdTitles{this};
    DvdIntake dvdIntake;
    MainButtons buttons;
    MergeWindow* mergeWindow = nullptr;
    PreviewWindow* previewWindow = nullptr;
};

// The program's version texts, read when the main window is created.
extern QString AppVersion;
extern QString AppShortVersion;

} // namespace splicora
