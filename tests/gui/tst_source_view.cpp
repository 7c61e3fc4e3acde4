// SPDX-License-Identifier: GPL-3.0-or-later
// How the list shows its rows: full-size VOB files readable in every column, long DVD paths that
// keep their file name in sight with the full path as the tooltip; and what it takes when files
// and folders are dropped on it from the file manager.
#include "file_name_delegate.h"
#include "front_fakes.h"
#include "gui_test_main.h"
#include "main_window.h"
#include "mpeg_samples.h"
#include "qt_text.h"
#include "source_grid.h"

#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolTip>
#include <cstdio>

using namespace splicora;
using namespace Qt::StringLiterals;

namespace
{

// What a DVD's VIDEO_TS folder holds: title files of 1,073,709,056 bytes (1023.97 MB).
constexpr qint64 FullVobSize = 1073709056;

} // namespace

class SourceViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fullSizeVobIsReadable();
    void longPathKeepsItsFileName();
    void fileNameTooltipIsTheFullPath();
    void titleRowShowsItsNameSizeAndFolder();
    void picturesThatDifferFromTheFirstFilesAreMarked();
    void droppedFilesAndFoldersFormOneBatch();
    void droppedNameThatIsNotUtf8IsAdded();
    void currentRowInSightAndColumnsWithinTheWidth();
    void dropsThatAreRefused_data();
    void dropsThatAreRefused();

private:
    QModelIndex cell(int Row, int Col) const { return window->sourceGrid->model()->index(Row, Col); }
    // The paths of the list, top to bottom.
    QStringList ListedPaths() const;
    // Drags Urls over the list and drops them there, offering Actions; whether the list took them.
    bool DropOnList(const QList<QUrl>& Urls, Qt::DropActions Actions);

    QTemporaryDir temp;
    QStringList vobs;
    test::FakePorts ports;
    std::unique_ptr<MainWindow> window;
};

void SourceViewTest::initTestCase()
{
    const QString dvd = temp.filePath(u"Videos/Family/Summer holiday in the mountains 2019/DVD 1/VIDEO_TS"_s);
    QVERIFY(QDir().mkpath(dvd));
    for (const char* name : {"VTS_01_1.VOB", "VTS_01_2.VOB", "VTS_01_3.VOB"}) {
        const QString path = dvd + u'/' + QString::fromLatin1(name);
        QVERIFY(test::WriteMpegFile(path));
        // Sparse: the full size without the disk space.
        QVERIFY(QFile::resize(path, FullVobSize));
        vobs.append(path);
    }
}

void SourceViewTest::init()
{
    window = std::make_unique<MainWindow>(ports.Bundle);
    window->AddSourceFiles(vobs);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void SourceViewTest::cleanup()
{
    window.reset();
}

void SourceViewTest::fullSizeVobIsReadable()
{
    const QAbstractItemModel& model = *window->sourceGrid->model();
    QCOMPARE(model.index(0, 1).data().toString(), u"1023.97 MB"_s);
    QCOMPARE(model.index(0, 2).data().toString(), u"720x576"_s);
    // Every cell but the path's shows its whole text in its column's 72 pixels.
    const QAbstractItemView& view = *window->sourceGrid;
    for (int col = 1; col < model.columnCount(); ++col)
        QVERIFY2(view.sizeHintForColumn(col) <= window->sourceGrid->columnWidth(col),
                 qPrintable(model.index(0, col).data().toString()));
}

void SourceViewTest::longPathKeepsItsFileName()
{
    auto* delegate = qobject_cast<FileNameDelegate*>(window->sourceGrid->itemDelegateForColumn(0));
    QVERIFY(delegate);
    const int width = window->sourceGrid->columnWidth(0);
    QStringList shown;
    for (int row = 0; row < vobs.size(); ++row) {
        QStyleOptionViewItem option;
        option.initFrom(window->sourceGrid);
        delegate->initStyleOption(&option, cell(row, 0));
        // The cell's text is the full path; only the drawing leaves out its middle.
        QCOMPARE(option.text, vobs.at(row));
        QCOMPARE(option.textElideMode, Qt::ElideMiddle);
        QVERIFY2(option.fontMetrics.horizontalAdvance(option.text) > width, "the path must be too long");
        shown.append(option.fontMetrics.elidedText(option.text, option.textElideMode, width - 8));
        QVERIFY2(shown.last().endsWith(QFileInfo(vobs.at(row)).fileName()), qPrintable(shown.last()));
    }
    QVERIFY(shown.at(0) != shown.at(1));
}

void SourceViewTest::fileNameTooltipIsTheFullPath()
{
    QTableView& grid = *window->sourceGrid;
    for (int row = 0; row < vobs.size(); ++row) {
        const QPoint inCell = grid.visualRect(cell(row, 0)).center();
        QHelpEvent help(QEvent::ToolTip, inCell, grid.viewport()->mapToGlobal(inCell));
        QApplication::sendEvent(grid.viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), vobs.at(row));
    }
    QToolTip::hideText();
}

void SourceViewTest::titleRowShowsItsNameSizeAndFolder()
{
    // A title of the first two parts' bytes, the second's cut short: its name, the pieces'
    // bytes, the first piece's picture, and the folder as the tip on its name.
    const QString folder = QFileInfo(vobs.at(0)).path();
    const std::string name = "VIDEO_TS · title 1";
    window->Intake().AddPieceSources(
        {{name,
          PathFromQString(folder),
          {{PathFromQString(vobs.at(0)), 0, FullVobSize}, {PathFromQString(vobs.at(1)), 0, 2048 * 1000}}}});
    const int row = 3;
    QCOMPARE(cell(row, 0).data().toString(), TextToQString(name));
    QCOMPARE(cell(row, 1).data().toString(), u"1.002 GB"_s);
    QCOMPARE(cell(row, 2).data().toString(), u"720x576"_s);

    QTableView& grid = *window->sourceGrid;
    const QPoint inCell = grid.visualRect(cell(row, 0)).center();
    QHelpEvent help(QEvent::ToolTip, inCell, grid.viewport()->mapToGlobal(inCell));
    QApplication::sendEvent(grid.viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), folder);
    QToolTip::hideText();
}

void SourceViewTest::picturesThatDifferFromTheFirstFilesAreMarked()
{
    QTemporaryDir folder;
    const QString ntsc = folder.filePath(u"ntsc.vob"_s);
    QVERIFY(test::WriteMpegFile(ntsc, {720, 480, u"4:3"_s, u"30000/1001"_s}));
    window->AddSourceFile(ntsc);
    QTableView& grid = *window->sourceGrid;
    const QBrush warning = QGuiApplication::palette().brush(QPalette::ToolTipBase);
    const auto markedCells = [this, &warning] {
        QStringList marked;
        for (int row = 0; row < window->sourceGrid->model()->rowCount(); ++row)
            for (int col = 0; col < window->sourceGrid->model()->columnCount(); ++col)
                if (cell(row, col).data(Qt::BackgroundRole).value<QBrush>() == warning &&
                    cell(row, col).data(Qt::ForegroundRole).isValid())
                    marked.append(u"%1:%2"_s.arg(row).arg(col));
        return marked;
    };
    // Resolution, aspect ratio and frame rate; the bit rate is not compared.
    QCOMPARE(markedCells(), (QStringList{u"3:2"_s, u"3:3"_s, u"3:4"_s}));

    const QPoint inCell = grid.visualRect(cell(3, 4)).center();
    QHelpEvent help(QEvent::ToolTip, inCell, grid.viewport()->mapToGlobal(inCell));
    QApplication::sendEvent(grid.viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), u"The first file, VTS_01_1.VOB, has 25 fps"_s);
    QToolTip::hideText();

    // The NTSC file first: now the others differ from it.
    for (int i = 0; i < 3; ++i)
        window->Sources().MoveSelectedUp();
    QCOMPARE(markedCells(), (QStringList{u"1:2"_s, u"1:3"_s, u"1:4"_s, u"2:2"_s, u"2:3"_s, u"2:4"_s, u"3:2"_s,
                                         u"3:3"_s, u"3:4"_s}));
    QCOMPARE(cell(1, 2).data(Qt::ToolTipRole).toString(), u"The first file, ntsc.vob, has 720x480"_s);
}

QStringList SourceViewTest::ListedPaths() const
{
    QStringList paths;
    for (int row = 0; row < window->sourceGrid->model()->rowCount(); ++row) {
        const QString path = cell(row, 0).data().toString();
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

bool SourceViewTest::DropOnList(const QList<QUrl>& Urls, Qt::DropActions Actions)
{
    QWidget* viewport = window->sourceGrid->viewport();
    const QPoint place = viewport->rect().center();
    QMimeData data;
    data.setUrls(Urls);
    bool taken = true;
    QDragEnterEvent enter(place, Actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    taken = taken && enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
    QDragMoveEvent move(place, Actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    taken = taken && move.isAccepted() && move.dropAction() == Qt::CopyAction;
    QDropEvent drop(place, Actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    // Never a move: the file manager would delete the sources.
    return taken && drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

void SourceViewTest::droppedFilesAndFoldersFormOneBatch()
{
    QTemporaryDir dropped;
    QDir folder(dropped.path());
    QVERIFY(folder.mkpath(u"dvd/VIDEO_TS"_s));
    for (const QString& name :
         {u"c.vob"_s, u"B.mpg"_s, u"dvd/VIDEO_TS/VTS_01_1.VOB"_s, u"dvd/VIDEO_TS/x.txt"_s})
        QVERIFY(test::WriteMpegFile(folder.filePath(name)));
    QVERIFY(test::WritePlainFile(folder.filePath(u"a.txt"_s), 100));

    // The second DVD file is current: the batch goes in below it, as "Add file(s)" puts it.
    window->sourceGrid->setCurrentIndex(cell(1, 0));
    QVERIFY(DropOnList(
        {QUrl::fromLocalFile(folder.filePath(u"c.vob"_s)), QUrl::fromLocalFile(folder.filePath(u"dvd"_s)),
         QUrl::fromLocalFile(folder.filePath(u"a.txt"_s)), QUrl::fromLocalFile(folder.filePath(u"B.mpg"_s))},
        Qt::CopyAction | Qt::MoveAction | Qt::LinkAction));
    // A dropped file is taken whatever its name, as the file dialog's "All files" takes it; a
    // dropped folder gives what "Add folder" finds in it. All sorted as one batch.
    const QStringList expected{vobs.at(0),
                               vobs.at(1),
                               folder.filePath(u"a.txt"_s),
                               folder.filePath(u"B.mpg"_s),
                               folder.filePath(u"c.vob"_s),
                               folder.filePath(u"dvd/VIDEO_TS/VTS_01_1.VOB"_s),
                               vobs.at(2)};
    QTRY_COMPARE(ListedPaths(), expected);
    QCOMPARE(cell(2, 1).data().toString(), u"100 B"_s);
    QCOMPARE(cell(2, 2).data().toString(), u"?"_s);
    // The last file of the batch is current, as after "Add file(s)".
    QCOMPARE(window->sourceGrid->currentIndex().row(), 5);
}

void SourceViewTest::droppedNameThatIsNotUtf8IsAdded()
{
    QTemporaryDir dropped;
    // Byte 0xFF never occurs in UTF-8; file managers send it as %FF.
    const std::string name = QFile::encodeName(dropped.path()).toStdString() + "/\xffname.vob";
    {
        std::FILE* file = std::fopen(name.c_str(), "wb");
        QVERIFY(file);
        std::fputs("not a stream", file);
        std::fclose(file);
    }
    const QUrl url = QUrl::fromEncoded("file://" + QFile::encodeName(dropped.path()) + "/%FFname.vob");
    QVERIFY(DropOnList({url}, Qt::CopyAction));
    QTRY_COMPARE(window->Sources().RowCount(), 5);
    QCOMPARE(window->Sources().Path(4), name);
    QCOMPARE(cell(3, 1).data().toString(), u"12 B"_s);
}

void SourceViewTest::currentRowInSightAndColumnsWithinTheWidth()
{
    SourceGrid& grid = *window->sourceGrid;
    const auto columnsFit = [&grid] {
        int total = 0;
        for (int col = 0; col < grid.model()->columnCount(); ++col)
            total += grid.columnWidth(col);
        return total == grid.viewport()->width();
    };
    const auto currentInSight = [&grid] {
        return grid.viewport()->rect().contains(grid.visualRect(grid.currentIndex()));
    };
    QTemporaryDir folder;
    QStringList many;
    for (int i = 0; i < 30; ++i) {
        many.append(folder.filePath(u"clip%1.vob"_s.arg(i, 2, 10, QChar(u'0'))));
        QVERIFY(test::WritePlainFile(many.last(), 10));
    }
    window->AddSourceFiles(many);
    QTRY_VERIFY(grid.verticalScrollBar()->isVisible());
    QVERIFY(!grid.horizontalScrollBar()->isVisible());
    QVERIFY(columnsFit());
    QCOMPARE(grid.currentIndex().row(), 32);
    QVERIFY(currentInSight());
    // "Bit rate" shows whole.
    QVERIFY(grid.columnViewportPosition(5) + grid.columnWidth(5) <= grid.viewport()->width());

    // One by one, as a user adds them, the newest row stays in sight too.
    window->Sources().SetRow(1);
    window->AddSourceFile(many.at(0));
    QVERIFY(currentInSight());

    window->Sources().ClearList();
    QTRY_VERIFY(!grid.verticalScrollBar()->isVisible());
    QVERIFY(columnsFit());
}

void SourceViewTest::dropsThatAreRefused_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<int>("actions");

    QTest::newRow("web address") << QList<QUrl>{QUrl(u"https://splicora.example.org/a.vob"_s)}
                                 << int(Qt::CopyAction);
    QTest::newRow("nothing") << QList<QUrl>{} << int(Qt::CopyAction);
    QTest::newRow("move only") << QList<QUrl>{QUrl::fromLocalFile(u"/tmp/a.vob"_s)} << int(Qt::MoveAction);
}

void SourceViewTest::dropsThatAreRefused()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(int, actions);
    QVERIFY(!DropOnList(urls, Qt::DropActions(actions)));
    // A drop that is taken adds its files from a zero timer. One taken now and waited for shows
    // that the refused one left nothing to come before it.
    const QString taken = temp.filePath(u"taken.vob"_s);
    QVERIFY(test::WritePlainFile(taken, 10));
    QVERIFY(DropOnList({QUrl::fromLocalFile(taken)}, Qt::CopyAction));
    QStringList expected = vobs + QStringList{taken};
    QTRY_COMPARE(ListedPaths().size(), expected.size());
    QStringList listed = ListedPaths();
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
}

SPLICORA_GUI_TEST_MAIN(SourceViewTest)
#include "tst_source_view.moc"
