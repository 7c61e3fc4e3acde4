// SPDX-License-Identifier: GPL-3.0-or-later
// The preview window on real streams through Qt Multimedia and the system's GStreamer: the frames,
// their shape, Play/Pause, seeking, the keys, the notices for inputs it cannot show, a system
// without the plug-ins it needs, and that opening and closing it leaves nothing behind.
#include "front_fakes.h"
#include "gui_test_main.h"
#include "main_window.h"
#include "mpeg_samples.h"
#include "next_modal.h"
#include "preview_window.h"
#include "qt_text.h"
#include "test_support.h"
#include "window_design_check.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVideoFrame>
#include <QVideoSink>

using namespace splicora;
using namespace Qt::StringLiterals;

namespace
{

// Frames the window's sink received, and the first one's size.
struct FrameCount {
    // Counts only valid frames; First keeps the size of the first one, before the window reshapes
    // it.
    int Frames = 0;
    QSize First;
    // The connection lets the destructor cut the lambda, which captures this, before the struct is
    // gone.
    QMetaObject::Connection Watch;

    explicit FrameCount(PreviewWindow& Window)
    {
        Watch = QObject::connect(Window.VideoSink(), &QVideoSink::videoFrameChanged,
                                 [this](const QVideoFrame& F) {
                                     // Invalid frames reach the sink as well; they are not counted
                                     // as pictures.
                                     if (!F.isValid())
                                         return;
                                     // The post-increment tests the old count, so First is set
                                     // exactly once, by the first valid frame.
                                     if (Frames++ == 0)
                                         First = F.size();
                                 });
    }
    // Each test declares FrameCount after its window, so it is destroyed first; disconnecting
    // keeps later frames away from a dead struct.
    ~FrameCount() { QObject::disconnect(Watch); }
};

// Counts the entries of a folder, used on /proc/self/task for threads and /proc/self/fd for open
// files.
int CountEntries(const char* Folder)
{
    return static_cast<int>(
        QDir(QString::fromLatin1(Folder)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

// Resident memory in KiB.
qint64 ResidentKiB()
{
    // Reads the Linux process status file; -1 means the file could not be opened or held no VmRSS
    // line.
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

PreviewSubject SubjectOf(const QString& Path)
{
    // The subject's name is the file name alone, its path the whole path, and it has no pieces.
    return {.Name = PathFromQString(QFileInfo(Path).fileName()), .Path = PathFromQString(Path)};
}

} // namespace

class PreviewWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout();
    void playsTheFramesLetterboxed();
    void pauseHoldsAndSeeksMove();
    void keys();
    void piecesPlayTheirBytes();
    void inputsItCannotShow_data();
    void inputsItCannotShow();
    void missingPlugInsAreNamed();
    void missingPlugInsChild();
    void mainWindowButton();
    void openingAndClosingLeavesNothingBehind();

private:
    // Copies of the two sample streams in the test's own temporary folder, made once in
    // initTestCase.
    QString pal;
    QString soundOnly;
    QTemporaryDir temp;
};

void PreviewWindowTest::initTestCase()
{
    const QString streams = TextToQString(test::TestStreamFolder());
    // An empty folder name means the sample streams cannot be found, so every case would fail.
    QVERIFY(!streams.isEmpty());
    pal = temp.filePath(u"pal-16x9.vob"_s);
    soundOnly = temp.filePath(u"sound-only.mpg"_s);
    QVERIFY(QFile::copy(streams + u"/preview/pal-16x9.vob"_s, pal));
    QVERIFY(QFile::copy(streams + u"/preview/sound-only.mpg"_s, soundOnly));
}

void PreviewWindowTest::layout()
{
    PreviewWindow window(SubjectOf(pal), nullptr);
    window.show();
    // The caption is "Preview - " followed by the subject's name.
    QCOMPARE(window.windowTitle(), u"Preview - pal-16x9.vob"_s);
    const WindowDesign& design = PreviewWindowDesign();
    QCOMPARE(window.size(), QSize(design.ClientWidth, design.ClientHeight));
    QCOMPARE(window.minimumSize(), QSize(design.MinClientWidth, design.MinClientHeight));
    test::DesignCheckOptions options;
    // Only Play/Pause and the time text carry captions that change, so the check reads their
    // current text; every other control gets an empty string.
    options.Caption = [&](const ControlDesign& Control) {
        if (Control.Role == preview_role::PlayPause)
            return window.findChild<QPushButton*>(u"playPause"_s)->text();
        if (Control.Role == preview_role::TimeText)
            return window.findChild<QLabel*>(u"timeText"_s)->text();
        return QString();
    };
    test::CheckAgainstDesign(&window, design, options);
    // Grown, the controls follow their anchors.
    window.resize(900, 600);
    for (const ControlDesign& control : design.Controls) {
        const DesignPlace place = AnchoredPlace(design, control, 900, 600);
        QCOMPARE(window.findChild<QWidget*>(QString::fromLatin1(control.Name))->geometry(),
                 QRect(place.Left, place.Top, place.Width, place.Height));
    }
}

void PreviewWindowTest::playsTheFramesLetterboxed()
{
    PreviewWindow window(SubjectOf(pal), nullptr);
    FrameCount frames(window);
    window.show();
    // QTRY polls while the event loop runs, here for up to 5 s, so decoding can start.
    QTRY_VERIFY_WITH_TIMEOUT(frames.Frames > 2, 5000);
    // Qt hands over the stored 720x576; the window shapes it 16:9.
    QCOMPARE(frames.First, QSize(720, 576));
    // A 16:9 picture filling 640 pixels of width is 640 / 16 × 9 = 360 high, so it fills the 640 x
    // 360 video area.
    QCOMPARE(window.PictureRect(), QRectF(0, 0, 640, 360));
    QCOMPARE(window.Player()->playbackState(), QMediaPlayer::PlayingState);
    QCOMPARE(window.findChild<QPushButton*>(u"playPause"_s)->text(), u"Pause"_s);
    QVERIFY(window.NoticeText().isEmpty());
    QVERIFY(!window.NoticeShown());
    // The sample lasts about 8 s; the duration may come late and a little off, hence 200 ms of
    // slack.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(window.Player()->duration() - 8000) < 200, 3000);

    // Taller than 16:9: bars above and below; wider: left and right.
    window.resize(640, 560);
    // In the 640 x 512 area the 16:9 picture stays 360 high, and (512 - 360) / 2 = 76 is its top.
    QTRY_COMPARE(window.PictureRect(), QRectF(0, 76, 640, 360)); // a 640 x 512 area
    window.resize(1000, 408);
    // The 1000 x 408 window leaves 360 pixels of height, so the picture is 640 wide and (1000 -
    // 640) / 2 = 180 from the left.
    QTRY_COMPARE(window.PictureRect(), QRectF(180, 0, 640, 360));
    // The last seven characters of the time text are the total length, 8 s.
    QCOMPARE(window.findChild<QLabel*>(u"timeText"_s)->text().right(7), u"0:00:08"_s);

    // 4:3 NTSC: the header's shape, not the 720:480 the frames are stored in.
    const QString ntsc = temp.filePath(u"ntsc-4x3.vob"_s);
    // A generated stream stored at 720 x 480 whose header says 4:3, at 30000/1001 frames a second.
    QVERIFY(test::WriteMpegFile(ntsc, {720, 480, u"4:3"_s, u"30000/1001"_s}));
    PreviewWindow narrow(SubjectOf(ntsc), nullptr);
    FrameCount narrowFrames(narrow);
    narrow.show();
    QTRY_VERIFY_WITH_TIMEOUT(narrowFrames.Frames > 0, 5000);
    QCOMPARE(narrowFrames.First, QSize(720, 480));
    // At 360 high a 4:3 picture is 480 wide, centred (640 - 480) / 2 = 80 from the left.
    QCOMPARE(narrow.PictureRect(), QRectF(80, 0, 480, 360));
}

void PreviewWindowTest::pauseHoldsAndSeeksMove()
{
    PreviewWindow window(SubjectOf(pal), nullptr);
    FrameCount frames(window);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(frames.Frames > 2, 5000);
    auto* button = window.findChild<QPushButton*>(u"playPause"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(window.Player()->playbackState(), QMediaPlayer::PausedState);
    QCOMPARE(button->text(), u"Play"_s);
    // One frame already on its way when the pause took effect is allowed; more than that within a
    // second means the pause did not hold.
    const int atPause = frames.Frames;
    QTest::qWait(1000);
    QVERIFY2(frames.Frames <= atPause + 1, qPrintable(QString::number(frames.Frames - atPause)));

    // A click at three quarters of the bar seeks there, paused or not.
    auto* bar = window.findChild<QSlider*>(u"positionBar"_s);
    // Three quarters of the 8 s sample is about 6000 ms; the range allows for the slider's ends
    // and the player's seek steps.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() * 3 / 4, bar->height() / 2));
    QTRY_VERIFY(window.Player()->position() > 4500 && window.Player()->position() < 7500);
    // The time text must follow the seek; building it this way assumes the position is below 10 s.
    QTRY_COMPARE(window.findChild<QLabel*>(u"timeText"_s)->text().left(7),
                 u"0:00:0"_s + QString::number(window.Player()->position() / 1000));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(window.Player()->playbackState(), QMediaPlayer::PlayingState);
    // More than five new frames show playback resumed, not just one repaint.
    QTRY_VERIFY_WITH_TIMEOUT(frames.Frames > atPause + 5, 5000);
    // A click on the picture pauses and plays too.
    auto* picture = window.findChild<QGraphicsView*>(u"videoArea"_s)->viewport();
    // The centre of the 640 x 360 picture; each click toggles between paused and playing.
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(320, 180));
    QTRY_COMPARE(window.Player()->playbackState(), QMediaPlayer::PausedState);
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(320, 180));
    QTRY_COMPARE(window.Player()->playbackState(), QMediaPlayer::PlayingState);
}

void PreviewWindowTest::keys()
{
    PreviewWindow window(SubjectOf(pal), nullptr);
    FrameCount frames(window);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(frames.Frames > 2, 5000);
    auto* button = window.findChild<QPushButton*>(u"playPause"_s);
    button->setFocus();
    // Space on the focused button toggles once, not twice.
    QTest::keyClick(button, Qt::Key_Space);
    QTRY_COMPARE(window.Player()->playbackState(), QMediaPlayer::PausedState);
    const qint64 paused = window.Player()->position();
    // Right on the position bar steps 5 s forward while paused; 600 ms of slack allows for the
    // seek landing near a frame.
    QTest::keyClick(window.findChild<QSlider*>(u"positionBar"_s), Qt::Key_Right);
    QTRY_VERIFY(qAbs(window.Player()->position() - (paused + 5000)) < 600);
    // The same keys act with the button focused: Left goes back 5 s, Right forward again, Home to
    // the start.
    QTest::keyClick(button, Qt::Key_Left);
    QTRY_VERIFY(qAbs(window.Player()->position() - paused) < 600);
    QTest::keyClick(button, Qt::Key_Right);
    QTRY_VERIFY(window.Player()->position() > paused + 4000);
    QTest::keyClick(button, Qt::Key_Home);
    QTRY_VERIFY(window.Player()->position() < 300);
    QTest::keyClick(button, Qt::Key_Space);
    QTRY_COMPARE(window.Player()->playbackState(), QMediaPlayer::PlayingState);
    // Escape rejects the dialog, and afterwards the window no longer has a player.
    QTest::keyClick(button, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QVERIFY(!window.Player());
}

void PreviewWindowTest::piecesPlayTheirBytes()
{
    // The stream in two pieces at an odd byte, the second in a file of its own behind junk.
    const QString second = temp.filePath(u"second-piece.bin"_s);
    QFile source(pal);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    // The cut falls at an odd byte, and the second file starts with 777 junk bytes, so the window
    // must use each piece's offset and length to rebuild the stream.
    const qint64 cut = 300001;
    QFile out(second);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(777, 'j') + bytes.mid(cut));
    out.close();
    const PreviewSubject subject{
        .Name = "Title 1",
        .Path = PathFromQString(pal),
        .Pieces = {{PathFromQString(pal), 0, cut}, {PathFromQString(second), 777, bytes.size() - cut}}};
    PreviewWindow window(subject, nullptr);
    FrameCount frames(window);
    window.show();
    QCOMPARE(window.windowTitle(), u"Preview - Title 1"_s);
    QTRY_VERIFY_WITH_TIMEOUT(frames.Frames > 2, 5000);
    QCOMPARE(frames.First, QSize(720, 576));
    QCOMPARE(window.PictureRect(), QRectF(0, 0, 640, 360));
    // Past the cut into the second piece's file.
    window.Player()->setPosition(6000);
    const int before = frames.Frames;
    // New frames while the position passes 6000 ms show playback going on from the second piece's
    // file.
    QTRY_VERIFY_WITH_TIMEOUT(frames.Frames > before + 5 && window.Player()->position() > 6000, 5000);
    QVERIFY(window.NoticeText().isEmpty());
}

void PreviewWindowTest::inputsItCannotShow_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<bool>("framesFirst");

    const QString noise = temp.filePath(u"noise.vob"_s);
    QFile random(noise);
    QVERIFY(random.open(QIODevice::WriteOnly));
    QByteArray bytes(300000, Qt::Uninitialized);
    // A fixed seed gives the same 300000 bytes on every run, so the outcome does not vary.
    QRandomGenerator generator(29);
    for (char& byte : bytes)
        byte = static_cast<char>(generator.bounded(256));
    random.write(bytes);
    random.close();

    // The first 40% of the stream, cut inside a pack.
    const QString truncated = temp.filePath(u"truncated.vob"_s);
    QVERIFY(QFile::copy(pal, truncated));
    QVERIFY(QFile::resize(truncated, QFileInfo(pal).size() * 2 / 5 + 1001));

    const QString gone = temp.filePath(u"gone.vob"_s);
    QVERIFY(QFile::copy(pal, gone));

    // Only the truncated stream shows pictures before its notice; the other three show a notice
    // without any frame.
    QTest::newRow("random bytes") << noise << int(PreviewOutcome::NotPlayable) << false;
    QTest::newRow("truncated") << truncated << int(PreviewOutcome::EndOfFile) << true;
    QTest::newRow("sound only") << soundOnly << int(PreviewOutcome::NoVideo) << false;
    QTest::newRow("deleted after it was listed") << gone << int(PreviewOutcome::FileUnreadable) << false;
}

void PreviewWindowTest::inputsItCannotShow()
{
    QFETCH(QString, file);
    QFETCH(int, outcome);
    QFETCH(bool, framesFirst);
    const PreviewSubject subject = SubjectOf(file);
    // The subject is taken while the file still exists, then the file is removed before the window
    // opens it.
    if (outcome == int(PreviewOutcome::FileUnreadable))
        QVERIFY(QFile::remove(file));

    PreviewWindow window(subject, nullptr);
    FrameCount frames(window);
    window.show();
    const auto expected = static_cast<PreviewOutcome>(outcome);
    // Some outcomes only come after the pipeline gives up, hence the 15 s limit.
    QTRY_COMPARE_WITH_TIMEOUT(window.Notice().Outcome(), expected, 15000);
    QCOMPARE(window.NoticeText(), TextToQString(PreviewOutcomeText(expected)));
    QVERIFY(window.NoticeShown());
    QCOMPARE(frames.Frames > 0, framesFirst);
    if (framesFirst) {
        // The last picture stays under the notice.
        QVERIFY(window.VideoSink()->videoFrame().isValid());
    }
    // Space plays a file that reached its end again from the start; an error stays, though the
    // player forgets its own on a later play().
    QTest::keyClick(&window, Qt::Key_Space);
    // After the end of file, Space clears the notice and plays from the start, shown by more than
    // five new frames; otherwise the notice must still be there 300 ms after a direct play().
    if (expected == PreviewOutcome::EndOfFile) {
        QTRY_COMPARE(window.Notice().Outcome(), PreviewOutcome::None);
        const int before = frames.Frames;
        QTRY_VERIFY_WITH_TIMEOUT(frames.Frames > before + 5, 5000);
    } else {
        if (window.Player())
            window.Player()->play();
        QTest::qWait(300);
        QCOMPARE(window.Notice().Outcome(), expected);
    }
    QElapsedTimer closing;
    closing.start();
    // The time from Escape is measured to check how fast the window closes.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    // A pipeline that failed is let go at once, not waited on.
    if (expected != PreviewOutcome::EndOfFile)
        QVERIFY2(closing.elapsed() < 500, qPrintable(QString::number(closing.elapsed())));
}

void PreviewWindowTest::missingPlugInsAreNamed()
{
    // GStreamer reads its plug-ins once a process: the case runs in a child given a plug-in
    // folder with only GStreamer's own, the base and the good plug-ins, and a registry of its own.
    QProcess architecture;
    // dpkg prints the machine's architecture, added after a colon to each package name below.
    architecture.start(u"dpkg"_s, {u"--print-architecture"_s});
    QVERIFY(architecture.waitForFinished(10000));
    const QString arch = u":"_s + QString::fromUtf8(architecture.readAllStandardOutput()).trimmed();
    QProcess dpkg;
    // dpkg-query -L lists every file of the three packages.
    dpkg.start(u"dpkg-query"_s,
               {u"-L"_s, u"libgstreamer1.0-0"_s + arch, u"gstreamer1.0-plugins-base"_s + arch,
                u"gstreamer1.0-plugins-good"_s + arch});
    QVERIFY(dpkg.waitForFinished(10000));
    QDir plugins(temp.filePath(u"plugins"_s));
    QVERIFY(plugins.mkpath(u"."_s));
    int linked = 0;
    // Only shared objects inside a gstreamer-1.0 folder are linked into the private folder; linked
    // counts the links made.
    for (const QString& line : QString::fromUtf8(dpkg.readAllStandardOutput()).split(u'\n'))
        if (line.contains(u"/gstreamer-1.0/"_s) && line.endsWith(u".so"_s))
            linked += QFile::link(line, plugins.filePath(QFileInfo(line).fileName())) ? 1 : 0;
    // Fewer than 21 links would mean the packages were not listed, and the child would not test
    // the intended set of plug-ins.
    QVERIFY2(linked > 20, qPrintable(QString::number(linked)));

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both plug-in paths point at the private folder and the registry file is new, so the child
    // cannot use a registry that knows other plug-ins.
    environment.insert(u"GST_PLUGIN_SYSTEM_PATH"_s, plugins.path());
    environment.insert(u"GST_PLUGIN_PATH"_s, plugins.path());
    environment.insert(u"GST_REGISTRY"_s, temp.filePath(u"registry.bin"_s));
    // The child takes the stream path from this variable, which also tells it that it runs as the
    // child.
    environment.insert(u"SPLICORA_PREVIEW_STREAM"_s, pal);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // Runs this same test program with only missingPlugInsChild; forwarded channels show its
    // output in this test's log.
    child.start(QCoreApplication::applicationFilePath(), {u"missingPlugInsChild"_s});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    // Exit code 0 means every check in the child passed.
    QCOMPARE(child.exitCode(), 0);
}

void PreviewWindowTest::missingPlugInsChild()
{
    const QString stream = qEnvironmentVariable("SPLICORA_PREVIEW_STREAM");
    // Run directly, without the variable, the case has nothing to do and is skipped.
    if (stream.isEmpty())
        QSKIP("runs as missingPlugInsAreNamed's child");
    PreviewWindow window(SubjectOf(stream), nullptr);
    window.show();
    // Without the missing plug-ins the window reports a missing decoder; its text starts with the
    // outcome's standard text.
    QTRY_COMPARE_WITH_TIMEOUT(window.Notice().Outcome(), PreviewOutcome::MissingDecoder, 15000);
    const QString text = window.NoticeText();
    QVERIFY2(text.startsWith(TextToQString(PreviewOutcomeText(PreviewOutcome::MissingDecoder))),
             qPrintable(text));
    // The demuxer of plugins-bad and the decoders of libav, each with its package.
    for (const QString& named :
         {u"mpegpsdemux"_s, u"gstreamer1.0-plugins-bad"_s, u"avdec_mpeg2video"_s, u"gstreamer1.0-libav"_s})
        QVERIFY2(text.contains(named), qPrintable(text));
    // With no decoder, Play/Pause is disabled.
    QVERIFY(!window.findChild<QPushButton*>(u"playPause"_s)->isEnabled());
}

void PreviewWindowTest::mainWindowButton()
{
    // The fake ports record each box instead of showing it.
    test::FakePorts ports;
    MainWindow main(ports.Bundle);
    main.show();
    auto* preview = main.findChild<QToolButton*>(u"preview"_s);
    QVERIFY(preview->isEnabled());
    // The empty list: the box "Merge files" gives, and no window.
    QPointer<QTimer> noWindow = test::ActOnNextModal<PreviewWindow>([](PreviewWindow& W) { W.reject(); });
    QTest::mouseClick(preview, Qt::LeftButton);
    delete noWindow;
    const auto boxes = ports.Boxes.Take();
    QCOMPARE(boxes.size(), std::size_t(1));
    // An empty list gives the same box as "Merge files", with the NoFileInList text.
    QCOMPARE(boxes[0].Text, std::string(english::NoFileInList));

    // The current row, not the first.
    main.AddSourceFiles({soundOnly, pal});
    // The files are listed as sound-only.mpg then pal-16x9.vob; row 2 is made current, and the
    // caption below must name sound-only.mpg.
    main.Sources().SetRow(2);
    QString caption;
    bool modal = false;
    test::ActOnNextModal<PreviewWindow>([&](PreviewWindow& W) {
        caption = W.windowTitle();
        modal = W.isModal();
        // Centred over the main window.
        QVERIFY(qAbs(W.frameGeometry().center().x() - main.frameGeometry().center().x()) < 4);
        QTest::keyClick(&W, Qt::Key_Escape);
    });
    QTest::mouseClick(preview, Qt::LeftButton);
    QCOMPARE(caption, u"Preview - sound-only.mpg"_s);
    QVERIFY(modal);
    // Once closed, no preview window remains as a child of the main window.
    QVERIFY(main.findChildren<PreviewWindow*>().isEmpty());
}

void PreviewWindowTest::openingAndClosingLeavesNothingBehind()
{
    // Each opening waits for a frame, so the media pipeline has really started before reject
    // closes it.
    const auto openAndClose = [this] {
        PreviewWindow window(SubjectOf(pal), nullptr);
        FrameCount frames(window);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(frames.Frames > 0, 5000);
        window.reject();
    };
    // The first opening loads the media stack for good.
    openAndClose();
    // Waits until /proc can be read, then lets the first closing settle before taking the baseline
    // counts.
    QTRY_VERIFY_WITH_TIMEOUT(CountEntries("/proc/self/task") > 0, 100);
    QTest::qWait(500);
    const int threads = CountEntries("/proc/self/task");
    const int files = CountEntries("/proc/self/fd");
    qint64 memoryAfterTen = 0;
    // QTRY failures inside the lambda only leave the lambda, so the loop checks for a failure
    // itself and stops.
    for (int i = 0; i < 100; ++i) {
        openAndClose();
        if (QTest::currentTestFailed())
            return;
        // Memory is measured after ten more openings, so growth that settles early is not counted
        // against the remaining ninety.
        if (i == 9)
            memoryAfterTen = ResidentKiB();
    }
    // The player's threads end a moment after it is gone.
    QTRY_VERIFY_WITH_TIMEOUT(CountEntries("/proc/self/task") <= threads, 5000);
    // Every file the player opened must be closed again once the windows are gone.
    QVERIFY(CountEntries("/proc/self/fd") <= files);
    const qint64 growth = ResidentKiB() - memoryAfterTen;
    // Ninety openings: a frame (600 KiB) kept by each would be 54 MiB.
    QVERIFY2(growth < 16 * 1024, qPrintable(QString::number(growth) + u" KiB"_s));
}

SPLICORA_GUI_TEST_MAIN(PreviewWindowTest)
#include "tst_preview_window.moc"
