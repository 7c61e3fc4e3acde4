// The main window: the source list with its buttons, the target path and "Merge files".
#pragma once

#include "file_dialogs.h"
#include "merge_engine.h"

#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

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

    // The source list model, all on SGSource.
    bool HasSelectedFile() const;
    int ReserveRow();
    void MoveSelectedUp();
    void MoveSelectedDown();
    void RemoveSelected();
    void ClearList();
    TArrayOfString CollectSourceFiles() const;

    TStringGrid* SGSource = nullptr;
    QLineEdit* ETarget = nullptr;
    TOpenDialog ODSource;
    TSaveDialog SDTarget;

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
    void AddSourceFolder(const QString& Folder);
    QToolButton* addPictureButton(const QString& Name, const QString& Caption, const QString& Picture,
                                  int Top, void (TFMain::*Handler)());
};

extern TFMain* FMain;

// The program's version texts, read when the main window is created.
extern QString AppVersion;
extern QString AppShortVersion;

} // namespace splicora
