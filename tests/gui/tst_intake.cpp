// SPDX-License-Identifier: GPL-3.0-or-later
// The intake as the Qt front end wires it: Qt's collation orders the batch, the buttons reach
// the dialogs, a file that fails is named in the standard error box, and the command line comes
// in as one batch.
#include "command_line_paths.h"
#include "front_fakes.h"
#include "gui_test_main.h"
#include "main_window.h"
#include "mpeg_samples.h"
#include "path_batch.h"
#include "path_order.h"
#include "qt_text.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>

using namespace splicora;
using namespace Qt::StringLiterals;

// Checks the path intake through a real MainWindow whose ports are fakes, except the collation,
// which is Qt's own so that sorting matches the program. init builds a fresh fake set, collation
// and window for each test. cleanup destroys the window first, then checks that every queued box
// and dialog answer was used. Tests feed paths in three ways: through fake dialog answers consumed
// in queue order after button clicks, through the command-line helper, or straight into the
// intake. Each result is read back from the window's source list one column at a time.
class IntakeTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void batchOrder_data();
    void batchOrder();
    void buttonsReachTheDialogs();
    void missingFileIsLeftOutAndNamedInTheBox();
    void commandLineIsOneBatchOfFullPaths();

private:
    QStringList column(int Col) const;
    // Full path inside the temporary folder shared by all slots of one test object.
    QString file(const QString& Name) const { return folder.filePath(Name); }
    void clickButton(const char* Name);

    QTemporaryDir folder;
    // Fake boxes and dialogs; the batches are ordered by Qt's collation, as in the program.
    std::unique_ptr<test::FakePorts> fakes;
    std::unique_ptr<QtPathCollation> collation;
    // Built last, from the fakes and the collation. cleanup resets it first, so it is gone before
    // init replaces what it was built on.
    std::unique_ptr<MainWindow> window;
};

void IntakeTest::init()
{
    fakes = std::make_unique<test::FakePorts>();
    collation = std::make_unique<QtPathCollation>();
    window = std::make_unique<MainWindow>(
        Ports{fakes->Boxes, fakes->Dialogs, *collation, fakes->Links, fakes->Clock});
}

void IntakeTest::cleanup()
{
    window.reset();
    // A leftover answer means the window asked fewer questions or showed fewer dialogs than the
    // test queued.
    QVERIFY(fakes->Boxes.Answers.empty());
    QVERIFY(fakes->Dialogs.Answers.empty());
}

QStringList IntakeTest::column(int Col) const
{
    QStringList texts;
    const SourceList& list = window->Sources();
    // Row 0 is skipped; the texts start at row 1.
    for (int r = 1; r < list.RowCount(); ++r)
        texts.append(PathToQString(list.Cell(Col, r)));
    return texts;
}

void IntakeTest::clickButton(const char* Name)
{
    // QAbstractButton covers both the push buttons and the tool buttons with pictures, found by
    // object name.
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(Name));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void IntakeTest::batchOrder_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("sorted");

    QTest::newRow("letter case ignored")
        << QStringList{u"c.vob"_s, u"A.vob"_s, u"b.VOB"_s} << QStringList{u"A.vob"_s, u"b.VOB"_s, u"c.vob"_s};
    // Digits compare by value, so clip2 comes before clip10, although character by character '1'
    // sorts before '2'.
    QTest::newRow("numbers by value") << QStringList{u"clip10.vob"_s, u"clip2.vob"_s, u"clip1.vob"_s}
                                      << QStringList{u"clip1.vob"_s, u"clip2.vob"_s, u"clip10.vob"_s};
    QTest::newRow("accents by letter")
        << QStringList{u"f.vob"_s, u"é.vob"_s, u"e.vob"_s} << QStringList{u"e.vob"_s, u"é.vob"_s, u"f.vob"_s};
    // Paths the collator calls equal still come out in one defined order.
    QTest::newRow("equal by collation") << QStringList{u"a.vob"_s, u"A.vob"_s, u"a01.vob"_s, u"a1.vob"_s}
                                        << QStringList{u"A.vob"_s, u"a.vob"_s, u"a01.vob"_s, u"a1.vob"_s};
    // Compared as whole paths. File names alone would put both x.vob files before y.vob, but
    // /m/a/y.vob sits between the two x.vob paths because of its folder.
    QTest::newRow("whole paths compared") << QStringList{u"/m/b/x.vob"_s, u"/m/a/y.vob"_s, u"/m/A/x.vob"_s}
                                          << QStringList{u"/m/A/x.vob"_s, u"/m/a/y.vob"_s, u"/m/b/x.vob"_s};
}

void IntakeTest::batchOrder()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, sorted);
    QtPathCollation qtCollation;
    // The second round sorts the same paths reversed, and both rounds must give one result, so
    // ties between equal paths do not depend on input order.
    for (int round = 0; round < 2; ++round) {
        std::vector<std::string> paths;
        for (const QString& path : std::as_const(given))
            paths.push_back(PathFromQString(path));
        if (round == 1)
            std::reverse(paths.begin(), paths.end());
        SortPaths(paths, qtCollation);
        QStringList result;
        for (const std::string& path : paths)
            result.append(PathToQString(path));
        QCOMPARE(result, sorted);
    }
}

void IntakeTest::buttonsReachTheDialogs()
{
    QVERIFY(QDir(folder.path()).mkpath(u"tree"_s));
    for (const char* name : {"c.vob", "A.vob", "tree/b.VOB"})
        QVERIFY(test::WritePlainFile(file(QString::fromLatin1(name)), 10));
    // One answer per dialog, used in order: two files, then the folder, then an empty answer that
    // adds nothing but still counts as a shown dialog.
    fakes->Dialogs.Answers = {{PathFromQString(file(u"c.vob"_s)), PathFromQString(file(u"A.vob"_s))},
                              {PathFromQString(file(u"tree"_s))},
                              {}};
    clickButton("addFiles");
    clickButton("addFolder");
    clickButton("addFiles");

    // The dialog returned c.vob before A.vob, yet the batch comes out sorted; the file found
    // inside tree follows.
    QCOMPARE(column(0), (QStringList{file(u"A.vob"_s), file(u"c.vob"_s), file(u"tree/b.VOB"_s)}));
    const auto& dialogs = fakes->Dialogs.ShownDialogs;
    QCOMPARE(dialogs.size(), std::size_t(3));
    QVERIFY(dialogs.at(0).DialogKind == test::FakeDialogs::Kind::Open);
    // The open dialog starts on the first of its four filters, the same list the real dialog
    // shows.
    QCOMPARE(dialogs.at(0).Settings.FilterIndex, 0);
    QCOMPARE(dialogs.at(0).Settings.Filters.size(), std::size_t(4));
    QVERIFY(dialogs.at(1).DialogKind == test::FakeDialogs::Kind::Folder);
}

void IntakeTest::missingFileIsLeftOutAndNamedInTheBox()
{
    for (const char* name : {"a.vob", "c.vob"})
        QVERIFY(test::WriteMpegFile(file(QString::fromLatin1(name))));
    // A link to nothing cannot be opened, not even by root.
    QVERIFY(QFile::link(file(u"gone.vob"_s), file(u"b.vob"_s)));
    // A pipe has a size but no stream the probe can read: it keeps its row.
    QVERIFY(test::MakeUnreadableFile(PathFromQString(file(u"d.vob"_s))));

    // Given in the order c, d, b, a. The batch is sorted first, so rows come out a, c, d, with the
    // dangling b.vob left out.
    fakes->Dialogs.Answers.push_back({PathFromQString(file(u"c.vob"_s)), PathFromQString(file(u"d.vob"_s)),
                                      PathFromQString(file(u"b.vob"_s)), PathFromQString(file(u"a.vob"_s))});
    clickButton("addFiles");

    // The batch goes on past both; the one box at its end names them and says what became of each.
    QCOMPARE(column(0), (QStringList{file(u"a.vob"_s), file(u"c.vob"_s), file(u"d.vob"_s)}));
    // d.vob keeps its row, with "?" in column 2 because its picture properties are unknown.
    QCOMPARE(column(2).last(), u"?"_s);
    QCOMPARE(window->Sources().Row(), 3);
    const auto boxes = fakes->Boxes.Take();
    QCOMPARE(boxes.size(), std::size_t(1));
    QVERIFY(boxes.at(0).Icon == BoxIcon::Error);
    QCOMPARE(QString::fromStdString(boxes.at(0).Caption), u"Splicora"_s);
    // The box follows the sorted order, naming b.vob before d.vob. Its lines are separated by
    // \r\n, with a blank line between the two reports.
    QCOMPARE(PathToQString(boxes.at(0).Text),
             u"The specified file was not found.\r\n"_s + file(u"b.vob"_s) +
                 u"\r\nThe file was not added to the list\r\n\r\nFile access denied.\r\n"_s +
                 file(u"d.vob"_s) +
                 u"\r\nThe file was added to the list with unknown picture properties and "
                 u"will be merged"_s);
}

void IntakeTest::commandLineIsOneBatchOfFullPaths()
{
    QVERIFY(QDir(folder.path()).mkpath(u"dvd/VIDEO_TS"_s));
    for (const char* name : {"b.vob", "a.vob", "dvd/VIDEO_TS/VTS_01_1.VOB"})
        QVERIFY(test::WritePlainFile(file(QString::fromLatin1(name)), 10));
    const QString started = QDir::currentPath();
    // Relative arguments resolve against the current folder, so the test moves into its temporary
    // folder and moves back before any comparison can return early.
    QVERIFY(QDir::setCurrent(folder.path()));
    // As a terminal or "Open with" gives them: relative and full paths, files and folders.
    const std::string full = PathFromQString(file(u"a.vob"_s));
    // The empty argument is dropped, relative paths become full ones, and the rest keep the given
    // order, as the comparison below shows.
    const std::vector<std::string> paths = CommandLinePaths({"b.vob", "dvd", full, ""});
    QVERIFY(QDir::setCurrent(started));

    QCOMPARE(paths, (std::vector<std::string>{PathFromQString(file(u"b.vob"_s)),
                                              PathFromQString(file(u"dvd"_s)), full}));
    // Sorted as one batch, the three paths come out together: a.vob, given last, comes first, and
    // dvd contributes the VOB file inside its VIDEO_TS folder.
    window->Intake().AddDroppedPaths(paths);
    QCOMPARE(column(0),
             (QStringList{file(u"a.vob"_s), file(u"b.vob"_s), file(u"dvd/VIDEO_TS/VTS_01_1.VOB"_s)}));
}

SPLICORA_GUI_TEST_MAIN(IntakeTest)
#include "tst_intake.moc"
