// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window with real files, driven from the main window's "Merge files" as the user
// does it: completion, Cancel, the free-space question, errors, the start event, the window itself.
#include "elided_path_label.h"
#include "front_fakes.h"
#include "gui_test_main.h"
#include "link_label.h"
#include "main_window.h"
#include "merge_window.h"
#include "message_boxes.h"
#include "messages.h"
#include "program_info.h"
#include "test_support.h"
#include "window_design_check.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

using namespace splicora;
using namespace splicora::test;

namespace
{

// The windows of the test in hand, as the program wires them: the main window reaches the
// progress window through SetMergeWindow.
MainWindow* mainUnderTest = nullptr;
MergeWindow* mergeUnderTest = nullptr;

// Loads the job into the progress window under test, shows it modally and returns once it is over.
void StartMerge(const PathList& SourceFiles, const std::string& TargetFile)
{
    mergeUnderTest->Session().StartMerge(WholeFileSources(SourceFiles), TargetFile);
}

constexpr std::size_t KiB = 1024;
constexpr std::size_t MiB = 1024 * KiB;
// The jobs here move blocks of 10 KiB, so files of a few KiB cross block boundaries and show the
// same figures and Cancel as files of tens of MiB do with the real blocks; one job keeps those.
constexpr std::size_t Block = 10 * KiB;

Bytes Concatenation(const std::vector<Bytes>& Parts)
{
    Bytes all;
    for (const auto& part : Parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What the window looks like when its start event arrives, before the engine runs.
struct StartState {
    bool Cancelled = false;
    int FileBar = -1;
    int TotalBar = -1;
    QString Source;
    QString Target;
    QPoint Position;
    QRect Frame;
    bool Visible = false;
    bool Modal = false;
};

class StartWatcher : public QObject
{
public:
    QList<StartState> Seen;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == mergeUnderTest && Event->type() == StartMergeEvent::EventType)
            Seen.append({mergeUnderTest->Session().Cancelled, mergeUnderTest->fileBar->value(),
                         mergeUnderTest->totalBar->value(), mergeUnderTest->sourceShown->text(),
                         mergeUnderTest->targetShown->text(), mergeUnderTest->pos(),
                         mergeUnderTest->frameGeometry(), mergeUnderTest->isVisible(),
                         QApplication::activeModalWidget() == mergeUnderTest});
        return false;
    }
};

// Runs Action from the event loop once the first block has been reported, that is from inside
// the job, while SetProgress handles waiting events.
void AfterFirstBlock(std::function<void()> Action)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(mergeUnderTest->totalBar, &QProgressBar::valueChanged, mergeUnderTest,
                                   [connection, Action](int Value) {
                                       if (Value <= 0)
                                           return;
                                       QObject::disconnect(*connection);
                                       QTimer::singleShot(0, mergeUnderTest, Action);
                                   });
}

QStringList Paths(const PathList& Files)
{
    QStringList paths;
    for (const auto& file : Files)
        paths.append(QString::fromStdString(file));
    return paths;
}

// Lists Sources in the main window, sets the target text and presses "Merge files".
void MergeFromMainWindow(const PathList& Sources, const std::string& Target)
{
    mainUnderTest->AddSourceFiles(Paths(Sources));
    mainUnderTest->targetEdit->setText(QString::fromStdString(Target));
    QTest::mouseClick(mainUnderTest->findChild<QPushButton*>(QStringLiteral("mergeFiles")), Qt::LeftButton);
}

} // namespace

class TestMergeWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout();
    void longPathsKeepTheirFileNameInView();
    void firstShowCentredLaterShowsKeepPlace_data();
    void firstShowCentredLaterShowsKeepPlace();
    void completedJobIsTheConcatenation();
    void titleRowIsJoinedFromItsPieces();
    void cancelDeletesTargetAndNextJobStartsClean();
    void escAndCloseRequestsAreIgnoredDuringJob();
    void boxesShowOverTheVisibleWindow();
    void freshPaintingMidJobShowsTheBars();

private:
    // The boxes answer OK, and No to a question, unless a test queues its answer.
    std::unique_ptr<FakePorts> ports;
    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<TempDir> dir;
    StartWatcher watcher;
    // The block length the window's session starts with.
    std::size_t realBlockLength = 0;
};

void TestMergeWindow::init()
{
    ports = std::make_unique<FakePorts>();
    dir = std::make_unique<TempDir>();
    // Created in the program's order: the progress window copies the main window's caption.
    mainWindow = std::make_unique<MainWindow>(ports->Bundle);
    mainUnderTest = mainWindow.get();
    mainUnderTest->move(0, 0);
    mainUnderTest->show();
    mergeUnderTest = new MergeWindow(ports->Bundle, mainUnderTest);
    mainUnderTest->SetMergeWindow(mergeUnderTest);
    realBlockLength = mergeUnderTest->Session().BlockLength;
    mergeUnderTest->Session().BlockLength = Block;
    mergeUnderTest->installEventFilter(&watcher);
    watcher.Seen.clear();
}

void TestMergeWindow::cleanup()
{
    QVERIFY(!mergeUnderTest->isVisible());
    QVERIFY(ports->Boxes.Answers.empty());
    delete mergeUnderTest;
    mergeUnderTest = nullptr;
    mainUnderTest = nullptr;
    mainWindow.reset();
    dir.reset();
}

void TestMergeWindow::layout()
{
    MergeWindow& w = *mergeUnderTest;
    QVERIFY(mainUnderTest->windowTitle().startsWith(QStringLiteral("Splicora ")));
    QCOMPARE(w.windowTitle(), mainUnderTest->windowTitle());
    QCOMPARE(w.size(), QSize(ProgressWindowDesign().ClientWidth, ProgressWindowDesign().ClientHeight));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                  Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        QVERIFY(!flags.testFlag(button));
    CheckAgainstDesign(&w, ProgressWindowDesign());
    QVERIFY(w.sourceShown->alignment().testFlag(Qt::AlignRight));
    QVERIFY(w.targetShown->alignment().testFlag(Qt::AlignRight));
    for (QProgressBar* bar : {w.fileBar, w.totalBar}) {
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
    }

    // The web link hands its own text to the desktop.
    QTest::mouseClick(w.homePageLink, Qt::LeftButton);
    QCOMPARE(ports->Links.Opened, std::vector<std::string>{HomePageUrl});

    // Cancel is the only control that takes the focus, and it is not the window's default button.
    for (QWidget* child : w.findChildren<QWidget*>())
        QCOMPARE(child->focusPolicy() != Qt::NoFocus, child == w.cancelButton);
    QVERIFY(!w.cancelButton->isDefault());
}

void TestMergeWindow::longPathsKeepTheirFileNameInView()
{
    const QString longPath = QStringLiteral("/media/archive/") + QString(40, u'x') + QStringLiteral("/") +
                             QString(40, u'y') + QStringLiteral("/VTS_01_1.VOB");
    mergeUnderTest->targetShown->SetPath(longPath);
    QCOMPARE(mergeUnderTest->targetShown->text(), longPath);
    QCOMPARE(mergeUnderTest->targetShown->toolTip(), longPath);
    QCOMPARE(mergeUnderTest->targetShown->size(), QSize(473, 13));
    const QString shown = mergeUnderTest->targetShown->ShownText();
    QVERIFY2(shown.size() < longPath.size(), qPrintable(shown));
    QVERIFY2(shown.endsWith(QStringLiteral("/VTS_01_1.VOB")), qPrintable(shown));

    // A short path is shown whole; markup characters stay plain text.
    mergeUnderTest->targetShown->SetPath(QStringLiteral("/a/<b>.mpg"));
    QCOMPARE(mergeUnderTest->targetShown->ShownText(), QStringLiteral("/a/<b>.mpg"));
    QCOMPARE(mergeUnderTest->targetShown->textFormat(), Qt::PlainText);
}

void TestMergeWindow::firstShowCentredLaterShowsKeepPlace_data()
{
    QTest::addColumn<QPoint>("mainWindowAt");
    QTest::addColumn<bool>("centred");
    QTest::newRow("over the main window") << QPoint(0, 0) << true;
    // Centring would put it beyond the desktop's edge: it stays on the desktop instead.
    QTest::newRow("main window off the desktop") << QPoint(3000, 2000) << false;
}

void TestMergeWindow::firstShowCentredLaterShowsKeepPlace()
{
    QFETCH(QPoint, mainWindowAt);
    QFETCH(bool, centred);
    mainUnderTest->move(mainWindowAt);
    const std::string source = dir->File("one.vob");
    WriteBytes(source, Pattern(1000, 1));
    const std::string target = dir->File("out.mpg");

    AfterFirstBlock([] { mergeUnderTest->move(40, 50); });
    StartMerge({source}, target);
    QCOMPARE(watcher.Seen.size(), 1);
    const QRect frame = watcher.Seen[0].Frame;
    if (centred)
        QCOMPARE(frame.center(), mainUnderTest->frameGeometry().center());
    else
        QVERIFY2(mergeUnderTest->screen()->availableGeometry().contains(frame),
                 qPrintable(QDebug::toString(frame)));

    // Moved during the first job, the window reopens where it was left.
    StartMerge({source}, target);
    QCOMPARE(watcher.Seen.size(), 2);
    QCOMPARE(watcher.Seen[1].Position, QPoint(40, 50));
}

void TestMergeWindow::completedJobIsTheConcatenation()
{
    // Several blocks, an empty file, a file listed twice.
    const std::vector<Bytes> parts = {Pattern(25 * KiB, 1), {}, Pattern(4321, 2)};
    const PathList sources = {dir->File("a.vob"), dir->File("b.vob"), dir->File("c.vob")};
    for (std::size_t i = 0; i < parts.size(); ++i)
        WriteBytes(sources[i], parts[i]);
    mainUnderTest->AddSourceFile(QString::fromStdString(sources[0]));
    const std::string target = dir->File("joined.mpg");
    WriteBytes(target, Pattern(64, 9)); // replaced after a Yes

    // While the job runs, the main window takes no input: a click on "Clear list" goes nowhere.
    QWidget* clear = mainUnderTest->findChild<QWidget*>(QStringLiteral("clearList"));
    QVERIFY(clear);
    const auto clickClear = [clear] {
        QTest::mouseClick(mainUnderTest->windowHandle(), Qt::LeftButton, {},
                          clear->mapTo(mainUnderTest, clear->rect().center()));
    };
    AfterFirstBlock(clickClear);
    ports->Boxes.Answers.push_back(BoxAnswer::Yes);
    MergeFromMainWindow(sources, target);

    QCOMPARE(mergeUnderTest->result(), static_cast<int>(ModalResult::JobFinished));
    QVERIFY(ReadBytes(target) == Concatenation({parts[0], parts[0], parts[1], parts[2]}));
    const auto boxes = ports->Boxes.Take();
    QCOMPARE(boxes.size(), std::size_t(2));
    QVERIFY(boxes[0].Icon == BoxIcon::Question);
    QVERIFY(boxes[1].Icon == BoxIcon::Information);
    QVERIFY2(boxes[1].Text.starts_with("File merging has been completed\r\n\r\nMerged files: 4\r\n\r\n"),
             boxes[1].Text.c_str());
    QCOMPARE(mergeUnderTest->fileBar->value(), 100);
    QCOMPARE(mergeUnderTest->totalBar->value(), 100);
    QCOMPARE(mergeUnderTest->sourceShown->text(), QString::fromStdString(sources.back()));
    QCOMPARE(mergeUnderTest->targetShown->text(), QString::fromStdString(target));
    QCOMPARE(watcher.Seen.size(), 1);
    QVERIFY(watcher.Seen[0].Visible);
    QVERIFY(watcher.Seen[0].Modal);
    // The list and the target text are left as they were.
    QCOMPARE(mainUnderTest->Sources().CollectSourceFiles(),
             (PathList{sources[0], sources[0], sources[1], sources[2]}));
    QCOMPARE(mainUnderTest->targetEdit->text(), QString::fromStdString(target));
    // The same click once the job is over does reach the list.
    clickClear();
    QVERIFY(mainUnderTest->Sources().CollectSourceFiles().empty());
}

void TestMergeWindow::titleRowIsJoinedFromItsPieces()
{
    // A DVD title's cells over three files, out of file order, one crossing from a file into the next.
    const std::vector<Bytes> parts = {Pattern(3 * Block, 1), Pattern(2 * Block, 2), Pattern(5000, 3)};
    const PathList vobs = {dir->File("VTS_01_1.VOB"), dir->File("VTS_01_2.VOB"), dir->File("VTS_01_3.VOB")};
    for (std::size_t i = 0; i < parts.size(); ++i)
        WriteBytes(vobs[i], parts[i]);
    const PieceList pieces = {
        {vobs[2], 1000, 3000}, {vobs[0], 2048, 3 * Block - 2048}, {vobs[1], 0, Block + 10}, {vobs[0], 0, 0}};
    const std::string name = "VIDEO_TS · title 2";
    mainUnderTest->Intake().AddPieceSources({{name, dir->File("VIDEO_TS"), pieces}});
    const std::string target = dir->File("title.mpg");
    mainUnderTest->targetEdit->setText(QString::fromStdString(target));
    QString shownWhileJoining;
    AfterFirstBlock([&shownWhileJoining] { shownWhileJoining = mergeUnderTest->sourceShown->text(); });
    QTest::mouseClick(mainUnderTest->findChild<QPushButton*>(QStringLiteral("mergeFiles")), Qt::LeftButton);

    Bytes expected(parts[2].begin() + 1000, parts[2].begin() + 4000);
    expected.insert(expected.end(), parts[0].begin() + 2048, parts[0].end());
    expected.insert(expected.end(), parts[1].begin(), parts[1].begin() + Block + 10);
    QVERIFY(ReadBytes(target) == expected);
    QCOMPARE(shownWhileJoining, QString::fromStdString(name));
    QCOMPARE(mergeUnderTest->fileBar->value(), 100);
    const auto boxes = ports->Boxes.Take();
    QCOMPARE(boxes.size(), std::size_t(1));
    QVERIFY2(boxes[0].Text.starts_with("File merging has been completed\r\n\r\nMerged files: 1\r\n\r\n"),
             boxes[0].Text.c_str());
}

void TestMergeWindow::cancelDeletesTargetAndNextJobStartsClean()
{
    // The one job on the window's own block length, the real one.
    mergeUnderTest->Session().BlockLength = realBlockLength;
    const std::string source = dir->File("big.vob");
    const Bytes data = Pattern(25 * MiB, 3);
    WriteBytes(source, data);
    const std::string target = dir->File("cancelled.mpg");

    AfterFirstBlock([] {
        // Several clicks are one click: the job stops after the block in hand.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(mergeUnderTest->cancelButton, Qt::LeftButton);
    });
    MergeFromMainWindow({source}, target);

    const auto boxes = ports->Boxes.Take();
    QCOMPARE(boxes.size(), std::size_t(1));
    QVERIFY(boxes[0].Icon == BoxIcon::Warning);
    QCOMPARE(QString::fromStdString(boxes[0].Text),
             QStringLiteral("File merging has been cancelled\r\n\r\nTarget file \"%1\" will be deleted")
                 .arg(QString::fromStdString(target)));
    QVERIFY(!std::filesystem::exists(ToPath(target)));
    QVERIFY(mergeUnderTest->Session().Cancelled);
    QCOMPARE(mergeUnderTest->fileBar->value(), 40); // one block of 10 MiB out of 25 MiB
    QVERIFY(mergeUnderTest->cancelButton->isEnabled());
}

void TestMergeWindow::escAndCloseRequestsAreIgnoredDuringJob()
{
    const std::string source = dir->File("big.vob");
    const Bytes data = Pattern(25 * KiB, 4);
    WriteBytes(source, data);
    const std::string target = dir->File("out.mpg");

    bool closeAccepted = true;
    bool visibleAfter = false;
    AfterFirstBlock([&] {
        QTest::keyClick(mergeUnderTest, Qt::Key_Escape);
        QTest::keyClick(mergeUnderTest->cancelButton, Qt::Key_Escape);
        closeAccepted = mergeUnderTest->close();
        visibleAfter = mergeUnderTest->isVisible();
    });
    StartMerge({source}, target);

    QVERIFY(!closeAccepted);
    QVERIFY(visibleAfter);
    QVERIFY(!mergeUnderTest->Session().Cancelled);
    const auto boxes = ports->Boxes.Take();
    QCOMPARE(boxes.size(), std::size_t(1));
    QVERIFY(boxes[0].Icon == BoxIcon::Information);
    QVERIFY(ReadBytes(target) == data);
}

void TestMergeWindow::boxesShowOverTheVisibleWindow()
{
    // Real boxes this time, in a progress window of their own: a timer finds each one, notes what
    // lies under it and presses OK.
    QtBoxes realBoxes;
    const Ports& fakes = ports->Bundle;
    MergeWindow merge(Ports{realBoxes, fakes.Dialogs, fakes.Collation, fakes.Links, fakes.Clock},
                      mainUnderTest);
    merge.Session().BlockLength = Block;
    MergeWindow* const withFakeBoxes = std::exchange(mergeUnderTest, &merge);
    mainUnderTest->SetMergeWindow(&merge);
    const std::string source = dir->File("one.vob");
    // Blocks come faster than the bars repaint; the box must still see the final figures drawn.
    WriteBytes(source, Pattern(25 * KiB, 9));
    const std::string target = dir->File("out.mpg");

    QStringList texts;
    bool windowVisibleUnderBox = false;
    bool barsPaintedUnderBox = false;
    QWidget* boxParent = nullptr;
    QTimer poller;
    connect(&poller, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts.append(box->text());
        windowVisibleUnderBox = mergeUnderTest->isVisible();
        barsPaintedUnderBox = mergeUnderTest->fileBar->updatesEnabled() &&
                              mergeUnderTest->totalBar->updatesEnabled() &&
                              mergeUnderTest->totalBar->value() == 100;
        boxParent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    poller.start(10);
    StartMerge({source}, target);
    poller.stop();
    mergeUnderTest = withFakeBoxes;
    mainUnderTest->SetMergeWindow(withFakeBoxes);

    QCOMPARE(texts.size(), 1);
    QVERIFY(texts[0].startsWith(QStringLiteral("File merging has been completed")));
    QVERIFY(windowVisibleUnderBox);
    QVERIFY(barsPaintedUnderBox);
    QCOMPARE(boxParent, &merge);
}

void TestMergeWindow::freshPaintingMidJobShowsTheBars()
{
    // Right after a block the bars hold back their own repainting; a painting of the whole
    // window (here a grab) must still draw them and not leave holes.
    const std::string source = dir->File("big.vob");
    WriteBytes(source, Pattern(25 * KiB, 10));
    QImage picture;
    AfterFirstBlock([&picture] { picture = mergeUnderTest->grab().toImage(); });
    StartMerge({source}, dir->File("out.mpg"));

    QVERIFY(!picture.isNull());
    const QColor background = picture.pixelColor(5, 5);
    for (const QProgressBar* bar : {mergeUnderTest->fileBar, mergeUnderTest->totalBar}) {
        // Inside the filled part (40 %) and inside the empty groove.
        QVERIFY(picture.pixelColor(bar->geometry().left() + 20, bar->geometry().center().y()) != background);
        QVERIFY(picture.pixelColor(bar->geometry().right() - 20, bar->geometry().center().y()) != background);
    }
}

// The program's own application object: its title is the standard error box's caption.
SPLICORA_GUI_TEST_MAIN(TestMergeWindow)
#include "tst_merge_window.moc"
