// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the main window, the About box, the DVD window and the preview window for the README; runs only
// for `make screenshot`, which names the folder in SPLICORA_SCREENSHOT_DIR.
#include "about_box.h"
#include "about_lines.h"
#include "dvd_window.h"
#include "front_fakes.h"
#include "gui_test_main.h"
#include "main_window.h"
#include "mpeg_samples.h"
#include "preview_window.h"
#include "qt_text.h"
#include "source_grid.h"
#include "translations.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoSink>
#include <tuple>

using namespace splicora;
using namespace Qt::StringLiterals;

// Takes a new picture of Widget into Picture; true once it is the same as the one before, that
// is once the widget has finished painting.
static bool settled(QWidget& Widget, QImage& Picture)
{
    QImage now = Widget.grab().toImage();
    const bool same = now == Picture;
    Picture = std::move(now);
    return same;
}

class ScreenshotTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindowAndAboutBox();
    void dvdWindow();
    void previewWindow();

private:
    QDir output;
};

void ScreenshotTest::initTestCase()
{
    const QString folder = qEnvironmentVariable("SPLICORA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("pictures are made by `make screenshot`");
    output = QDir(folder);
    QVERIFY(output.mkpath(u"."_s));
    QApplication::setWindowIcon(QIcon(u":/icons/splicora.svg"_s));
}

void ScreenshotTest::mainWindowAndAboutBox()
{
    QTemporaryDir temp;
    QDir videos(temp.path());
    const QString dvd = u"Videos/Family/Summer holiday in the mountains 2019/DVD 1/VIDEO_TS/"_s;
    QVERIFY(videos.mkpath(dvd));
    videos.cd(u"Videos"_s);
    const QString vobs = temp.filePath(dvd);
    // A DVD's title files at their real sizes, sparse so they take no disk space.
    const QList<std::pair<const char*, qint64>> titles{
        {"VTS_01_1.VOB", 1073709056}, {"VTS_01_2.VOB", 1073709056}, {"VTS_01_3.VOB", 402653184}};
    for (const auto& [name, size] : titles) {
        QVERIFY(test::WriteMpegFile(vobs + QString::fromLatin1(name)));
        QVERIFY(QFile::resize(vobs + QString::fromLatin1(name), size));
    }
    QVERIFY(test::WriteMpegFile(videos.filePath(u"Birthday.mpg"_s), {720, 480, u"4:3"_s, u"30000/1001"_s}));
    QVERIFY(test::WritePlainFile(videos.filePath(u"Notes.mpeg"_s), 123456));

    test::FakePorts ports;
    MainWindow window(ports.Bundle);
    window.AddSourceFiles({vobs + u"VTS_01_2.VOB"_s, vobs + u"VTS_01_1.VOB"_s, vobs + u"VTS_01_3.VOB"_s,
                           videos.filePath(u"Birthday.mpg"_s), videos.filePath(u"Notes.mpeg"_s)});
    window.Sources().SetRow(2);
    window.targetEdit->setText(videos.filePath(u"Holiday.mpg"_s));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QImage picture;
    QTRY_VERIFY(settled(window, picture));
    QVERIFY(picture.save(output.filePath(u"main-window.png"_s)));

    // The About box in Russian, the language whose texts run longest.
    LanguageIndex = 7;
    AboutPage = "splicora";
    AboutBox box(&window, ports.Links);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    picture = {};
    QTRY_VERIFY(settled(box, picture));
    QVERIFY(picture.save(output.filePath(u"about-box.png"_s)));
    box.close();
    LanguageIndex = 0;
}

void ScreenshotTest::dvdWindow()
{
    // The disc dvdauthor writes for the tests where the script made one (its own navigation files
    // give the playing times); else a disc's sets as sparse files at real sizes, times unknown.
    QTemporaryDir temp;
    QString disc = qEnvironmentVariable("SPLICORA_DVD_FIXTURE");
    if (disc.isEmpty() || !QDir(disc + u"/VIDEO_TS"_s).exists()) {
        disc = temp.filePath(u"DVD"_s);
        const QString vobs = disc + u"/VIDEO_TS/"_s;
        QVERIFY(QDir().mkpath(vobs));
        const QList<std::tuple<const char*, qint64, test::QtMpegSample>> parts{
            {"VTS_01_1.VOB", 2459648, {}},
            {"VTS_02_1.VOB", 1073709056, {}},
            {"VTS_02_2.VOB", 1073709056, {}},
            {"VTS_02_3.VOB", 402653184, {}},
            {"VTS_03_1.VOB", 187645952, {720, 480, u"4:3"_s, u"30000/1001"_s}}};
        for (const auto& [name, size, sample] : parts) {
            QVERIFY(test::WriteMpegFile(vobs + QString::fromLatin1(name), sample));
            QVERIFY(QFile::resize(vobs + QString::fromLatin1(name), size));
        }
    }
    const DvdFolder folder = FindDvdTitleSets(PathFromQString(disc));
    const std::vector<DvdTitleSetRow> rows = DescribeTitleSets(folder, ReadDvdNavigation(folder.Folder));
    std::vector<bool> checked(rows.size(), false);
    checked[static_cast<std::size_t>(MainTitleSetRow(rows))] = true;
    DvdWindow window(nullptr, rows, checked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QImage picture;
    QTRY_VERIFY(settled(window, picture));
    QVERIFY(picture.save(output.filePath(u"dvd-window.png"_s)));
}

void ScreenshotTest::previewWindow()
{
    // The tests' 16:9 PAL stream as a DVD's first title file, paused after two seconds.
    QTemporaryDir temp;
    const QString vob = temp.filePath(u"VTS_01_1.VOB"_s);
    QVERIFY(QFile::copy(qEnvironmentVariable("SPLICORA_TEST_STREAMS") + u"/preview/pal-16x9.vob"_s, vob));
    PreviewWindow window({.Name = "VTS_01_1.VOB", .Path = PathFromQString(vob)}, nullptr);
    int frames = 0;
    connect(window.VideoSink(), &QVideoSink::videoFrameChanged, &window, [&frames] { ++frames; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(frames > 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window.Player()->position() >= 2000, 10000);
    window.Player()->pause();
    QTRY_COMPARE(window.Player()->playbackState(), QMediaPlayer::PausedState);
    QImage picture;
    QTRY_VERIFY(settled(window, picture));
    QVERIFY(picture.save(output.filePath(u"preview-window.png"_s)));
}

SPLICORA_GUI_TEST_MAIN(ScreenshotTest)
#include "tst_screenshots.moc"
