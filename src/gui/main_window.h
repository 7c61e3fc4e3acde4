// The main window: the source list with its buttons, the target path and "Merge files".
#pragma once

#include "dvd_intake.h"
#include "dvd_window.h"
#include "file_dialogs.h"
#include "intake.h"
#include "merge_session.h"
#include "path_order.h"
#include "source_list.h"

#include <QStringList>
#include <QWidget>

class QLineEdit;

namespace splicora
{

class TLinkLabel;
class TStringGrid;

class TFMain : public QWidget
{
    Q_OBJECT
public:
    explicit TFMain(QWidget* Parent = nullptr);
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
    void BBAddFileClick();
    void BBAddFolderClick();
    void BBAddDVDClick();
    void BBMoveUpClick();
    void BBMoveDownClick();
    void BBRemoveFileClick();
    void BBClearClick();
    void BBPreviewClick();
    void BBBrowseClick();
    void BBMergeClick();
    void LWebClick();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void FormCreate();
    // Key preview: F1 anywhere in the window opens the About box and goes no further.
    bool FormKeyDown(QKeyEvent* Event);

    SourceList FSources;
    QtDialogs FDialogs{this};
    QtPathCollation FCollation;
    SourceIntake FIntake;
    QtDvdTitleSets FTitleSets{this};
    DvdIntake FDvdIntake;
    MergeFilesButton FMergeButton;
};

extern TFMain* FMain;

// The program's version texts, read when the main window is created.
extern QString AppVersion;
extern QString AppShortVersion;

} // namespace splicora
