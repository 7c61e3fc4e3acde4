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

    // The progress window comes after the main window at start-up; "Merge files" reaches it
    // through here. The preview window is made afresh for each "Preview".
    void SetMergeWindow(MergeWindow* Window) { mergeWindow = Window; }

    SourceGrid* sourceGrid = nullptr;
    QLineEdit* targetEdit = nullptr;

public slots:
    // The buttons the front layer runs have no slot of their own.
    void OpenClickedLink();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // MainWindowPort
    std::string TargetText() override;
    void SetTargetText(const std::string& Text) override;
    void StartMerge(const PathList& Files, const std::string& Target) override;
    void ShowPreview(const PreviewSubject& Subject) override;

    // The caption and the version texts, from the program's version block.
    void ShowVersion();

    Ports ports;
    SourceList sources;
    SourceIntake intake;
    QtDvdTitleSets titleSets{this};
    DvdIntake dvdIntake;
    MainButtons buttons;
    MergeWindow* mergeWindow = nullptr;
};

// The program's version texts, read when the main window is created.
extern QString AppVersion;
extern QString AppShortVersion;

} // namespace splicora
