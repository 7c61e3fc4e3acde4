// The intake as the Qt front end wires it: Qt's collation orders the batch, the buttons reach
// the dialogs, a file that fails is named in the standard error box, and the command line comes
// in as one batch.
#include "command_line.h"
#include "file_dialogs.h"
#include "gui_test_main.h"
#include "main_window.h"
#include "message_boxes.h"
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
    QString file(const QString& Name) const { return FFolder.filePath(Name); }
    void clickButton(const char* Name);

    QTemporaryDir FFolder;
    std::unique_ptr<TFMain> FWindow;
};

void IntakeTest::init()
{
    FWindow = std::make_unique<TFMain>();
}

void IntakeTest::cleanup()
{
    FWindow.reset();
    QCOMPARE(MessageBoxHook::pendingAnswers(), 0);
    QCOMPARE(FileDialogHook::pendingAnswers(), 0);
    MessageBoxHook::reset();
    FileDialogHook::reset();
}

QStringList IntakeTest::column(int Col) const
{
    QStringList texts;
    const SourceList& list = FWindow->Sources();
    for (int r = 1; r < list.RowCount(); ++r)
        texts.append(PathToQString(list.Cell(Col, r)));
    return texts;
}

void IntakeTest::clickButton(const char* Name)
{
    auto* button = FWindow->findChild<QAbstractButton*>(QString::fromLatin1(Name));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void IntakeTest::batchOrder_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("sorted");

    QTest::newRow("letter case ignored")
        << QStringList{u"c.vob"_s, u"A.vob"_s, u"b.VOB"_s} << QStringList{u"A.vob"_s, u"b.VOB"_s, u"c.vob"_s};
    QTest::newRow("numbers by value") << QStringList{u"clip10.vob"_s, u"clip2.vob"_s, u"clip1.vob"_s}
                                      << QStringList{u"clip1.vob"_s, u"clip2.vob"_s, u"clip10.vob"_s};
    QTest::newRow("accents by letter")
        << QStringList{u"f.vob"_s, u"é.vob"_s, u"e.vob"_s} << QStringList{u"e.vob"_s, u"é.vob"_s, u"f.vob"_s};
    // Paths the collator calls equal still come out in one defined order.
    QTest::newRow("equal by collation") << QStringList{u"a.vob"_s, u"A.vob"_s, u"a01.vob"_s, u"a1.vob"_s}
                                        << QStringList{u"A.vob"_s, u"a.vob"_s, u"a01.vob"_s, u"a1.vob"_s};
    QTest::newRow("whole paths compared") << QStringList{u"/m/b/x.vob"_s, u"/m/a/y.vob"_s, u"/m/A/x.vob"_s}
                                          << QStringList{u"/m/A/x.vob"_s, u"/m/a/y.vob"_s, u"/m/b/x.vob"_s};
}

void IntakeTest::batchOrder()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, sorted);
    QtPathCollation collation;
    for (int round = 0; round < 2; ++round) {
        std::vector<std::string> paths;
        for (const QString& path : std::as_const(given))
            paths.push_back(PathFromQString(path));
        if (round == 1)
            std::reverse(paths.begin(), paths.end());
        SortPaths(paths, collation);
        QStringList result;
        for (const std::string& path : paths)
            result.append(PathToQString(path));
        QCOMPARE(result, sorted);
    }
}

void IntakeTest::buttonsReachTheDialogs()
{
    QVERIFY(QDir(FFolder.path()).mkpath(u"tree"_s));
    for (const char* name : {"c.vob", "A.vob", "tree/b.VOB"})
        QVERIFY(test::WritePlainFile(file(QString::fromLatin1(name)), 10));
    FileDialogHook::setNextAnswer({file(u"c.vob"_s), file(u"A.vob"_s)});
    clickButton("BBAddFile");
    FileDialogHook::setNextAnswer({file(u"tree"_s)});
    clickButton("BBAddFolder");
    FileDialogHook::setNextAnswer({});
    clickButton("BBAddFile");

    QCOMPARE(column(0), (QStringList{file(u"A.vob"_s), file(u"c.vob"_s), file(u"tree/b.VOB"_s)}));
    const auto dialogs = FileDialogHook::takeShownDialogs();
    QCOMPARE(dialogs.size(), 3);
    QCOMPARE(dialogs.at(0).DialogKind, FileDialogHook::Kind::Open);
    QCOMPARE(dialogs.at(0).Settings.FilterIndex, 0);
    QCOMPARE(dialogs.at(0).Settings.Filters.size(), std::size_t(4));
    QCOMPARE(dialogs.at(1).DialogKind, FileDialogHook::Kind::Folder);
}

void IntakeTest::missingFileIsLeftOutAndNamedInTheBox()
{
    for (const char* name : {"a.vob", "c.vob"})
        QVERIFY(test::WriteMpegFile(file(QString::fromLatin1(name))));
    // A link to nothing cannot be opened, not even by root.
    QVERIFY(QFile::link(file(u"gone.vob"_s), file(u"b.vob"_s)));
    // A pipe has a size but no stream the probe can read: it keeps its row.
    QVERIFY(test::MakeUnreadableFile(PathFromQString(file(u"d.vob"_s))));

    MessageBoxHook::setNextAnswer(QMessageBox::Ok);
    FileDialogHook::setNextAnswer({file(u"c.vob"_s), file(u"d.vob"_s), file(u"b.vob"_s), file(u"a.vob"_s)});
    clickButton("BBAddFile");

    // The batch goes on past both; the one box at its end names them and says what became of each.
    QCOMPARE(column(0), (QStringList{file(u"a.vob"_s), file(u"c.vob"_s), file(u"d.vob"_s)}));
    QCOMPARE(column(2).last(), u"?"_s);
    QCOMPARE(FWindow->Sources().Row(), 3);
    const auto boxes = MessageBoxHook::takeShownBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).Icon, QMessageBox::Critical);
    QCOMPARE(boxes.at(0).Caption, u"Splicora"_s);
    QCOMPARE(boxes.at(0).Text, u"The specified file was not found.\n"_s + file(u"b.vob"_s) +
                                   u"\nThe file was not added to the list\n\nFile access denied.\n"_s +
                                   file(u"d.vob"_s) +
                                   u"\nThe file was added to the list with unknown picture properties and "
                                   u"will be merged"_s);
}

void IntakeTest::commandLineIsOneBatchOfFullPaths()
{
    QVERIFY(QDir(FFolder.path()).mkpath(u"dvd/VIDEO_TS"_s));
    for (const char* name : {"b.vob", "a.vob", "dvd/VIDEO_TS/VTS_01_1.VOB"})
        QVERIFY(test::WritePlainFile(file(QString::fromLatin1(name)), 10));
    const QString started = QDir::currentPath();
    QVERIFY(QDir::setCurrent(FFolder.path()));
    // As a terminal or "Open with" gives them: relative and full paths, files and folders.
    std::string program = "splicora", relative = "b.vob", folder = "dvd",
                full = PathFromQString(file(u"a.vob"_s));
    std::string empty;
    char* argv[] = {program.data(), relative.data(), folder.data(), full.data(), empty.data()};
    const std::vector<std::string> paths = CommandLinePaths(5, argv);
    QVERIFY(QDir::setCurrent(started));

    QCOMPARE(paths, (std::vector<std::string>{PathFromQString(file(u"b.vob"_s)),
                                              PathFromQString(file(u"dvd"_s)), full}));
    FWindow->Intake().AddDroppedPaths(paths);
    QCOMPARE(column(0),
             (QStringList{file(u"a.vob"_s), file(u"b.vob"_s), file(u"dvd/VIDEO_TS/VTS_01_1.VOB"_s)}));
}

SPLICORA_GUI_TEST_MAIN(IntakeTest)
#include "tst_intake.moc"
