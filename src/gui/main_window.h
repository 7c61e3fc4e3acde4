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

class TLinkLabel;
class TStringGrid;

class TFMain : public QWidget, private MainWindowPort
{
    Q_OBJECT
public:
    // The window's boxes, dialogs, collation and links go through WindowPorts.
    explicit TFMain(const Ports& WindowPorts, QWidget* Parent = nullptr);
    ~TFMain() override;

    // The intake's entry points. An I/O error of the probe stops the batch and passes out.
    void AddSourceFile(const QString& FileName);
    void AddSourceFiles(const QStringList& FileNames);

    // The list SGSource shows, and the intake that fills it.
    SourceList& Sources() { return FSources; }
    SourceIntake& Intake() { return FIntake; }

    TStringGrid* SGSource = nullptr;
    QLineEdit* ETarget = nullptr;

public slots:
    // "Preview" is disabled; the buttons the front layer runs have no slot of their own.
    void BBPreviewClick();
    void LWebClick();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // MainWindowPort
    std::string TargetText() override;
    void SetTargetText(const std::string& Text) override;
    void StartMerge(const TArrayOfString& Files, const std::string& Target) override;

    void FormCreate();
    // Key preview: F1 anywhere in the window opens the About box and goes no further.
    bool FormKeyDown(QKeyEvent* Event);

    Ports FPorts;
    SourceList FSources;
    SourceIntake FIntake;
    QtDvdTitleSets FTitleSets{this};
    DvdIntake FDvdIntake;
    MainButtons FButtons;
};

extern TFMain* FMain;

// The program's version texts, read when the main window is created.
extern QString AppVersion;
extern QString AppShortVersion;

} // namespace splicora
