// Adding files: the dialog's batch, the folder scan, the probe's texts and a file that cannot be read.
#include "file_dialogs.h"
#include "gui_test_main.h"
#include "main_window.h"
#include "message_boxes.h"
#include "mpeg_samples.h"
#include "path_order.h"
#include "quantity_texts.h"
#include "source_grid.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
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
    void dialogBatchIsSorted();
    void cancelledDialogsChangeNothing();
    void probeTexts();
    void folderTree();
    void blankFolderAddsNothing();
    void unreadableFileStopsTheBatch();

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
    for (int r = 1; r < FWindow->SGSource->RowCount(); ++r)
        texts.append(FWindow->SGSource->Cell(Col, r));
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
    QStringList paths = given;
    SortPaths(paths);
    QCOMPARE(paths, sorted);
    std::reverse(given.begin(), given.end());
    SortPaths(given);
    QCOMPARE(given, sorted);
}

void IntakeTest::dialogBatchIsSorted()
{
    for (const char* name : {"c.vob", "A.vob", "b.VOB"})
        QVERIFY(test::WritePlainFile(file(QString::fromLatin1(name)), 10));
    FileDialogHook::setNextAnswer({file(u"c.vob"_s), file(u"A.vob"_s), file(u"b.VOB"_s)});
    clickButton("BBAddFile");

    QCOMPARE(column(0), (QStringList{file(u"A.vob"_s), file(u"b.VOB"_s), file(u"c.vob"_s)}));
    QCOMPARE(FWindow->SGSource->Row(), 3);
    const auto dialogs = FileDialogHook::takeShownDialogs();
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs.at(0).DialogKind, FileDialogHook::Kind::Open);
    QCOMPARE(dialogs.at(0).FilterIndex, 0);
    QCOMPARE(dialogs.at(0).Filters.size(), 4);
    QCOMPARE(dialogs.at(0).Filters.at(0).Description, u"VOB Files (*.VOB)"_s);
    QCOMPARE(dialogs.at(0).Filters.at(3).Description, u"All files"_s);
}

void IntakeTest::cancelledDialogsChangeNothing()
{
    FileDialogHook::setNextAnswer({});
    clickButton("BBAddFile");
    FileDialogHook::setNextAnswer({});
    clickButton("BBAddFolder");
    QCOMPARE(column(0), QStringList{QString()});
    QCOMPARE(FileDialogHook::takeShownDialogs().size(), 2);
    QCOMPARE(MessageBoxHook::takeShownBoxes().size(), 0);
}

void IntakeTest::probeTexts()
{
    test::MpegSample pal;
    test::MpegSample ntsc{720, 480, u"4:3"_s, u"30000/1001"_s};
    QVERIFY(test::WriteMpegFile(file(u"1 pal.vob"_s), pal));
    QVERIFY(test::WriteMpegFile(file(u"2 ntsc.mpg"_s), ntsc));
    QVERIFY(test::WritePlainFile(file(u"3 plain.mpeg"_s), 3000));

    FWindow->AddSourceFiles({file(u"3 plain.mpeg"_s), file(u"2 ntsc.mpg"_s), file(u"1 pal.vob"_s)});

    QCOMPARE(column(2), (QStringList{u"720x576"_s, u"720x480"_s, u"?"_s}));
    QCOMPARE(column(3), (QStringList{u"16:9"_s, u"4:3"_s, u"?"_s}));
    QCOMPARE(column(4), (QStringList{u"25 fps"_s, u"29.97 fps"_s, u"?"_s}));
    // The samples carry a maximum of 6 Mbit/s: 15000 units of 400 bit/s.
    QCOMPARE(column(5), (QStringList{u"6000 kbps"_s, u"6000 kbps"_s, u"?"_s}));
    QCOMPARE(column(1).at(2), QString::fromStdString(FormatByteSize(3000)));
    QCOMPARE(column(1).at(0), QString::fromStdString(FormatByteSize(QFileInfo(file(u"1 pal.vob"_s)).size())));
}

void IntakeTest::folderTree()
{
    QDir root(FFolder.path());
    QVERIFY(root.mkpath(u"tree/sub"_s));
    const QStringList accepted{u"tree/x.VOB"_s,  u"tree/y.Mpg"_s,     u"tree/z.mpeg"_s, u"tree/.w.vob"_s,
                               u"tree/.vob"_s,   u"tree/sub/v.mpg"_s, u"tree/a.vob"_s,  u"tree/A.vob"_s,
                               u"tree/a1.vob"_s, u"tree/a01.vob"_s};
    const QStringList refused{u"tree/x.vob.bak"_s, u"tree/x.m2v"_s, u"tree/x.mpe"_s, u"tree/vob"_s,
                              u"tree/sub/mpg"_s};
    for (const QString& name : accepted + refused)
        QVERIFY(test::WritePlainFile(file(name), 5));
    // A link back to an ancestor: the walk must end, and meet each file once.
    QVERIFY(QFile::link(file(u"tree"_s), file(u"tree/sub/loop"_s)));

    FileDialogHook::setNextAnswer({u"  "_s + file(u"tree"_s) + u" \t"_s});
    clickButton("BBAddFolder");

    QStringList expected;
    for (const QString& name : accepted)
        expected.append(file(name));
    SortPaths(expected);
    QCOMPARE(column(0), expected);
    QCOMPARE(FileDialogHook::takeShownDialogs().at(0).DialogKind, FileDialogHook::Kind::Folder);
    QCOMPARE(MessageBoxHook::takeShownBoxes().size(), 0);
}

void IntakeTest::blankFolderAddsNothing()
{
    for (const QString& folder : {u"   "_s, file(u"missing"_s)}) {
        FileDialogHook::setNextAnswer({folder});
        clickButton("BBAddFolder");
    }
    QCOMPARE(column(0), QStringList{QString()});
    QCOMPARE(MessageBoxHook::takeShownBoxes().size(), 0);
}

void IntakeTest::unreadableFileStopsTheBatch()
{
    for (const char* name : {"x.vob", "y.vob", "z.vob", "a.vob", "c.vob"})
        QVERIFY(test::WriteMpegFile(file(QString::fromLatin1(name))));
    // A link to nothing cannot be opened, not even by root.
    QVERIFY(QFile::link(file(u"gone.vob"_s), file(u"b.vob"_s)));
    FWindow->AddSourceFiles({file(u"x.vob"_s), file(u"y.vob"_s), file(u"z.vob"_s)});
    FWindow->SGSource->SetRow(2);

    MessageBoxHook::setNextAnswer(QMessageBox::Ok);
    FileDialogHook::setNextAnswer({file(u"c.vob"_s), file(u"b.vob"_s), file(u"a.vob"_s)});
    clickButton("BBAddFile");

    QCOMPARE(column(0), (QStringList{file(u"x.vob"_s), file(u"y.vob"_s), file(u"a.vob"_s), file(u"b.vob"_s),
                                     file(u"z.vob"_s)}));
    // The failed row: its path and size, "?" in place of whatever the row held before.
    QCOMPARE(column(1).at(3), QString::fromStdString(FormatByteSize(-1)));
    for (int col = 2; col <= 5; ++col)
        QCOMPARE(column(col).at(3), u"?"_s);
    QCOMPARE(column(2).at(2), u"720x576"_s);
    QCOMPARE(column(2).at(4), u"720x576"_s);
    // The current row stays on the last file fully added.
    QCOMPARE(FWindow->SGSource->Row(), 3);

    const auto boxes = MessageBoxHook::takeShownBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).Icon, QMessageBox::Critical);
    QCOMPARE(boxes.at(0).Caption, u"Splicora"_s);
    QVERIFY2(boxes.at(0).Text.endsWith(QLatin1Char('.')) && boxes.at(0).Text.size() > 1,
             qPrintable(boxes.at(0).Text));
}

SPLICORA_GUI_TEST_MAIN(IntakeTest)
#include "tst_intake.moc"
