// The progress window with real files: StartMerge from start to finish, Cancel, the free-space
// question, errors, the start event and the window itself.
#include "application.h"
#include "elided_path_label.h"
#include "merge_window.h"
#include "message_boxes.h"
#include "program_info.h"
#include "test_support.h"

#include <QApplication>
#include <QLabel>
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

constexpr std::size_t MiB = 1024 * 1024;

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
        if (Watched == FMerge && Event->type() == StartMergeEvent::EventType)
            Seen.append({FMerge->FCancelled, FMerge->PBFile->value(), FMerge->PBTotal->value(),
                         FMerge->LSource->text(), FMerge->LTarget->text(), FMerge->pos(), FMerge->isVisible(),
                         QApplication::activeModalWidget() == FMerge});
        return false;
    }
};

// Runs Action from the event loop once the first block has been reported, that is from inside
// the job, while SetProgress handles waiting events.
void AfterFirstBlock(std::function<void()> Action)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(FMerge->PBTotal, &QProgressBar::valueChanged, FMerge,
                                   [connection, Action](int Value) {
                                       if (Value <= 0)
                                           return;
                                       QObject::disconnect(*connection);
                                       QTimer::singleShot(0, FMerge, Action);
                                   });
}

void ExpectBoxes(int Count)
{
    for (int i = 0; i < Count; ++i)
        MessageBoxHook::setNextAnswer(QMessageBox::Ok);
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
    void firstShowCentredLaterShowsKeepPlace();
    void completedJobIsTheConcatenation();
    void cancelDeletesTargetAndNextJobStartsClean();
    void escAndCloseRequestsAreIgnoredDuringJob();
    void noToFreeSpaceQuestionChangesNothing();
    void errorMidJobKeepsWhatWasWritten();
    void startEventNeedsBothPayloads_data();
    void startEventNeedsBothPayloads();
    void boxesShowOverTheVisibleWindow();

private:
    std::unique_ptr<QWidget> FOwner;
    std::unique_ptr<TempDir> FDir;
    StartWatcher FWatcher;
};

void TestMergeWindow::init()
{
    MessageBoxHook::reset();
    FDir = std::make_unique<TempDir>();
    FOwner = std::make_unique<QWidget>();
    FOwner->setWindowTitle(QStringLiteral("Splicora 1.0"));
    FOwner->setGeometry(100, 80, 800, 600);
    FOwner->show();
    FMerge = new TFMerge(FOwner.get());
    FMerge->installEventFilter(&FWatcher);
    FWatcher.Seen.clear();
}

void TestMergeWindow::cleanup()
{
    QVERIFY(!FMerge->isVisible());
    QCOMPARE(MessageBoxHook::pendingAnswers(), 0);
    delete FMerge;
    FMerge = nullptr;
    FOwner.reset();
    FDir.reset();
    MessageBoxHook::reset();
}

void TestMergeWindow::layout()
{
    TFMerge& w = *FMerge;
    QCOMPARE(w.windowTitle(), QStringLiteral("Splicora 1.0"));
    QCOMPARE(w.size(), QSize(600, 152));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    const Qt::WindowFlags flags = w.windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                  Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        QVERIFY(!flags.testFlag(button));
    QCOMPARE(w.font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(w.font().pixelSize(), 11);

    struct Placed {
        QWidget* Control;
        const char* Name;
        QRect Geometry;
    };
    const Placed placed[] = {
        {w.BBCancel, "BBCancel", {512, 112, 73, 25}}, {w.PBFile, "PBFile", {16, 32, 569, 17}},
        {w.PBTotal, "PBTotal", {16, 80, 569, 17}},    {w.LSource, "LSource", {112, 16, 473, 13}},
        {w.LTarget, "LTarget", {112, 64, 473, 13}},
    };
    for (const auto& p : placed) {
        QCOMPARE(p.Control->objectName(), QString::fromLatin1(p.Name));
        QCOMPARE(p.Control->geometry(), p.Geometry);
    }
    // The labels that fit their texts keep their top-left corners.
    QCOMPARE(w.LFile->pos(), QPoint(16, 16));
    QCOMPARE(w.LTotal->pos(), QPoint(16, 64));
    QCOMPARE(w.LWeb->pos(), QPoint(16, 120));
    QCOMPARE(w.LFile->text(), QStringLiteral("File progress:"));
    QCOMPARE(w.LTotal->text(), QStringLiteral("Total progress:"));
    QCOMPARE(w.BBCancel->text(), QStringLiteral("Cancel"));
    QCOMPARE(w.LWeb->text(), QString::fromUtf8(HomePageUrl));
    QVERIFY(w.LWeb->font().underline());
    QCOMPARE(w.LWeb->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QCOMPARE(w.LWeb->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(w.LSource->alignment().testFlag(Qt::AlignRight));
    QVERIFY(w.LTarget->alignment().testFlag(Qt::AlignRight));
    for (QProgressBar* bar : {w.PBFile, w.PBTotal}) {
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
    }

    // Cancel is the only control that takes the focus, and no default button hides behind Enter.
    for (QWidget* child : w.findChildren<QWidget*>())
        QCOMPARE(child->focusPolicy() != Qt::NoFocus, child == w.BBCancel);
    QVERIFY(!w.BBCancel->isDefault());
    QVERIFY(!w.BBCancel->autoDefault());
}

void TestMergeWindow::longPathsKeepTheirFileNameInView()
{
    const QString longPath = QStringLiteral("/media/archive/") + QString(40, u'x') + QStringLiteral("/") +
                             QString(40, u'y') + QStringLiteral("/VTS_01_1.VOB");
    FMerge->LTarget->setPath(longPath);
    QCOMPARE(FMerge->LTarget->text(), longPath);
    QCOMPARE(FMerge->LTarget->toolTip(), longPath);
    QCOMPARE(FMerge->LTarget->size(), QSize(473, 13));
    const QString shown = FMerge->LTarget->shownText();
    QVERIFY2(shown.size() < longPath.size(), qPrintable(shown));
    QVERIFY2(shown.endsWith(QStringLiteral("/VTS_01_1.VOB")), qPrintable(shown));

    // A short path is shown whole; markup characters stay plain text.
    FMerge->LTarget->setPath(QStringLiteral("/a/<b>.mpg"));
    QCOMPARE(FMerge->LTarget->shownText(), QStringLiteral("/a/<b>.mpg"));
    QCOMPARE(FMerge->LTarget->textFormat(), Qt::PlainText);
}

void TestMergeWindow::firstShowCentredLaterShowsKeepPlace()
{
    const std::string source = FDir->File("one.vob");
    WriteBytes(source, Pattern(1000, 1));
    const QString target = QString::fromStdString(FDir->File("out.mpg"));

    ExpectBoxes(1);
    AfterFirstBlock([] { FMerge->move(40, 50); });
    StartMerge({source}, target);
    QCOMPARE(FWatcher.Seen.size(), 1);
    QCOMPARE(QRect(FWatcher.Seen[0].Position, FMerge->size()).center(), FOwner->frameGeometry().center());

    // Moved during the first job, the window reopens where it was left.
    ExpectBoxes(1);
    StartMerge({source}, target);
    QCOMPARE(FWatcher.Seen.size(), 2);
    QCOMPARE(FWatcher.Seen[1].Position, QPoint(40, 50));
    MessageBoxHook::takeShownBoxes();
}

void TestMergeWindow::completedJobIsTheConcatenation()
{
    // Several blocks, an empty file, a file listed twice.
    const std::vector<Bytes> parts = {Pattern(25 * MiB, 1), {}, Pattern(4321, 2)};
    const TArrayOfString sources = {FDir->File("a.vob"), FDir->File("b.vob"), FDir->File("c.vob"),
                                    FDir->File("a.vob")};
    for (std::size_t i = 0; i < parts.size(); ++i)
        WriteBytes(sources[i], parts[i]);
    const std::string target = FDir->File("joined.mpg");
    WriteBytes(target, Pattern(64, 9)); // replaced without a question

    ExpectBoxes(1);
    StartMerge(sources, QString::fromStdString(target));

    QCOMPARE(FMerge->result(), TFMerge::FinishedResult);
    QVERIFY(ReadBytes(target) == Concatenation({parts[0], parts[1], parts[2], parts[0]}));
    const auto boxes = MessageBoxHook::takeShownBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Icon, QMessageBox::Information);
    QVERIFY2(
        boxes[0].Text.startsWith(QStringLiteral("File merging has been completed\n\nMerged files: 4\n\n")),
        qPrintable(boxes[0].Text));
    QCOMPARE(FMerge->PBFile->value(), 100);
    QCOMPARE(FMerge->PBTotal->value(), 100);
    QCOMPARE(FMerge->LSource->text(), QString::fromStdString(sources.back()));
    QCOMPARE(FMerge->LTarget->text(), QString::fromStdString(target));
    QCOMPARE(FWatcher.Seen.size(), 1);
    QVERIFY(FWatcher.Seen[0].Visible);
    QVERIFY(FWatcher.Seen[0].Modal);
}

void TestMergeWindow::cancelDeletesTargetAndNextJobStartsClean()
{
    const std::string source = FDir->File("big.vob");
    const Bytes data = Pattern(25 * MiB, 3);
    WriteBytes(source, data);
    const std::string target = FDir->File("cancelled.mpg");

    ExpectBoxes(1);
    AfterFirstBlock([] {
        // Several clicks are one click: the job stops after the block in hand.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(FMerge->BBCancel, Qt::LeftButton);
    });
    StartMerge({source}, QString::fromStdString(target));

    auto boxes = MessageBoxHook::takeShownBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Icon, QMessageBox::Warning);
    QCOMPARE(boxes[0].Text,
             QStringLiteral("File merging has been cancelled\n\nTarget file \"%1\" will be deleted")
                 .arg(QString::fromStdString(target)));
    QVERIFY(!std::filesystem::exists(ToPath(target)));
    QVERIFY(FMerge->FCancelled);
    QCOMPARE(FMerge->PBFile->value(), 40); // one block of 10 MiB out of 25 MiB
    QVERIFY(FMerge->BBCancel->isEnabled());

    // The next job begins with the flag clear, both bars at 0 and no source shown.
    ExpectBoxes(1);
    StartMerge({source}, QString::fromStdString(target));
    QCOMPARE(FWatcher.Seen.size(), 2);
    const StartState& second = FWatcher.Seen[1];
    QVERIFY(!second.Cancelled);
    QCOMPARE(second.FileBar, 0);
    QCOMPARE(second.TotalBar, 0);
    QCOMPARE(second.Source, QString());
    QCOMPARE(second.Target, QString::fromStdString(target));
    boxes = MessageBoxHook::takeShownBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Icon, QMessageBox::Information);
    QVERIFY(ReadBytes(target) == data);
}

void TestMergeWindow::escAndCloseRequestsAreIgnoredDuringJob()
{
    const std::string source = FDir->File("big.vob");
    const Bytes data = Pattern(25 * MiB, 4);
    WriteBytes(source, data);
    const std::string target = FDir->File("out.mpg");

    bool closeAccepted = true;
    bool visibleAfter = false;
    ExpectBoxes(1);
    AfterFirstBlock([&] {
        QTest::keyClick(FMerge, Qt::Key_Escape);
        QTest::keyClick(FMerge->BBCancel, Qt::Key_Escape);
        closeAccepted = FMerge->close();
        visibleAfter = FMerge->isVisible();
    });
    StartMerge({source}, QString::fromStdString(target));

    QVERIFY(!closeAccepted);
    QVERIFY(visibleAfter);
    QVERIFY(!FMerge->FCancelled);
    const auto boxes = MessageBoxHook::takeShownBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Icon, QMessageBox::Information);
    QVERIFY(ReadBytes(target) == data);
}

void TestMergeWindow::noToFreeSpaceQuestionChangesNothing()
{
    // A sparse source far larger than any free space the disk has.
    const std::string source = FDir->File("huge.vob");
    WriteBytes(source, {});
    std::filesystem::resize_file(ToPath(source), std::uintmax_t{1} << 42);
    const std::string target = FDir->File("kept.mpg");
    const Bytes before = Pattern(100, 5);
    WriteBytes(target, before);

    MessageBoxHook::setNextAnswer(QMessageBox::No);
    StartMerge({source}, QString::fromStdString(target));

    const auto boxes = MessageBoxHook::takeShownBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Icon, QMessageBox::Question);
    QCOMPARE(boxes[0].DefaultButton, QMessageBox::No);
    QVERIFY2(boxes[0].Text.startsWith(QStringLiteral("Not enough free space on disk")),
             qPrintable(boxes[0].Text));
    QVERIFY(ReadBytes(target) == before);
    QCOMPARE(FMerge->result(), TFMerge::FinishedResult);
    QCOMPARE(FMerge->LSource->text(), QString());
}

void TestMergeWindow::errorMidJobKeepsWhatWasWritten()
{
    const Bytes first = Pattern(12 * MiB, 6);
    const TArrayOfString sources = {FDir->File("a.vob"), FDir->File("missing.vob"), FDir->File("c.vob")};
    WriteBytes(sources[0], first);
    WriteBytes(sources[2], Pattern(1000, 7));
    const std::string target = FDir->File("partial.mpg");

    ExpectBoxes(1);
    StartMerge(sources, QString::fromStdString(target));

    const auto boxes = MessageBoxHook::takeShownBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].Caption, QStringLiteral("Splicora"));
    QCOMPARE(boxes[0].Text, QStringLiteral("The specified file was not found."));
    QVERIFY(ReadBytes(target) == first);
    QCOMPARE(FMerge->LSource->text(), QString::fromStdString(sources[1]));
    QCOMPARE(FMerge->result(), TFMerge::FinishedResult);
}

void TestMergeWindow::startEventNeedsBothPayloads_data()
{
    QTest::addColumn<int>("wParam");
    QTest::addColumn<int>("lParam");
    QTest::addColumn<bool>("starts");
    QTest::newRow("both 2662") << 2662 << 2662 << true;
    QTest::newRow("wParam only") << 2662 << 0 << false;
    QTest::newRow("lParam only") << 0 << 2662 << false;
    QTest::newRow("neither") << 2663 << 2661 << false;
}

void TestMergeWindow::startEventNeedsBothPayloads()
{
    QFETCH(int, wParam);
    QFETCH(int, lParam);
    QFETCH(bool, starts);
    const std::string source = FDir->File("one.vob");
    WriteBytes(source, Pattern(100, 8));
    const std::string target = FDir->File("out.mpg");
    FMerge->FSourceFiles = {source};
    FMerge->FTargetFile = target;
    if (starts)
        ExpectBoxes(1);

    QCoreApplication::postEvent(FMerge, new StartMergeEvent(wParam, lParam));
    QCoreApplication::processEvents();

    QCOMPARE(std::filesystem::exists(ToPath(target)), starts);
    QCOMPARE(MessageBoxHook::takeShownBoxes().size(), starts ? 1 : 0);
}

void TestMergeWindow::boxesShowOverTheVisibleWindow()
{
    // Real boxes this time: a timer finds each one, notes what lies under it and presses OK.
    const std::string source = FDir->File("one.vob");
    WriteBytes(source, Pattern(1000, 9));
    const std::string target = FDir->File("out.mpg");

    QStringList texts;
    bool windowVisibleUnderBox = false;
    QWidget* boxParent = nullptr;
    QTimer poller;
    connect(&poller, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts.append(box->text());
        windowVisibleUnderBox = FMerge->isVisible();
        boxParent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    poller.start(10);
    StartMerge({source}, QString::fromStdString(target));
    poller.stop();

    QCOMPARE(texts.size(), 1);
    QVERIFY(texts[0].startsWith(QStringLiteral("File merging has been completed")));
    QVERIFY(windowVisibleUnderBox);
    QCOMPARE(boxParent, FMerge);
}

int main(int argc, char** argv)
{
    // The program's own application object: its title is the standard error box's caption.
    SplicoraApplication application(argc, argv);
    TestMergeWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_merge_window.moc"
