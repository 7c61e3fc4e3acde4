// SPDX-License-Identifier: GPL-3.0-or-later
// The source grid as a view of the source list: it shows what the list holds after each
// operation, keeps its one selected row on the list's current row, takes Delete, Ctrl+Up and
// Ctrl+Down as the buttons, and shows names that are not UTF-8.
#include "front_fakes.h"
#include "gui_test_main.h"
#include "main_window.h"
#include "mpeg_samples.h"
#include "qt_text.h"
#include "source_grid.h"
#include "source_list_model.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

using namespace splicora;
using namespace Qt::StringLiterals;

class SourceListTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void gridFollowsTheList();
    void clicksKeepOneRowSelected();
    void keysWorkTheListAsTheButtonsDo();
    void nameThatIsNotUtf8();

private:
    // What the grid shows: "A,B,C @2", the file names of its rows and its selected row.
    QString shown() const;
    QString path(const QString& Name) const { return folder.filePath(Name + u".vob"_s); }

    QTemporaryDir folder;
    std::unique_ptr<test::FakePorts> ports;
    std::unique_ptr<MainWindow> window;
};

void SourceListTest::init()
{
    for (const QChar name : u"ABCDE"_s)
        QVERIFY(test::WritePlainFile(path(name), 10));
    ports = std::make_unique<test::FakePorts>();
    window = std::make_unique<MainWindow>(ports->Bundle);
}

void SourceListTest::cleanup()
{
    window.reset();
    QVERIFY(ports->Boxes.Shown.empty());
}

QString SourceListTest::shown() const
{
    const SourceGrid& grid = *window->sourceGrid;
    const QAbstractItemModel& model = *grid.model();
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QString name = model.index(r, 0).data().toString();
        rows.append(name.isEmpty() ? u"-"_s : QFileInfo(name).completeBaseName());
        // Every cell of a row shows the list's text.
        for (int col = 0; col < model.columnCount(); ++col) {
            const std::string& text = window->Sources().Cell(col, r + 1);
            if (model.index(r, col).data().toString() !=
                (col == 0 ? PathToQString(text) : TextToQString(text)))
                return u"row %1, column %2 differs"_s.arg(r + 1).arg(col);
        }
    }
    const QModelIndexList selected = grid.selectionModel()->selectedRows();
    const QString selection = selected.size() == 1 && selected.at(0).row() == grid.currentIndex().row()
                                  ? QString::number(selected.at(0).row() + 1)
                                  : u"(%1 rows selected)"_s.arg(selected.size());
    return rows.join(QLatin1Char(',')) + u" @"_s + selection;
}

void SourceListTest::gridFollowsTheList()
{
    SourceList& list = window->Sources();
    QCOMPARE(window->sourceGrid->model()->headerData(3, Qt::Horizontal).toString(), u"Aspect ratio"_s);
    QCOMPARE(shown(), u"- @1"_s);
    window->AddSourceFiles({path(u"C"_s), path(u"A"_s), path(u"B"_s)});
    QCOMPARE(shown(), u"A,B,C @3"_s);
    list.SetRow(2);
    window->AddSourceFiles({path(u"E"_s), path(u"D"_s)});
    QCOMPARE(shown(), u"A,B,D,E,C @4"_s);
    list.MoveSelectedUp();
    QCOMPARE(shown(), u"A,B,E,D,C @3"_s);
    list.MoveSelectedDown();
    QCOMPARE(shown(), u"A,B,D,E,C @4"_s);
    list.RemoveSelected();
    QCOMPARE(shown(), u"A,B,D,C @4"_s);
    list.RemoveSelected();
    QCOMPARE(shown(), u"A,B,D @3"_s);
    list.ClearList();
    QCOMPARE(shown(), u"- @1"_s);
    window->AddSourceFile(path(u"A"_s));
    list.RemoveSelected();
    QCOMPARE(shown(), u"- @1"_s);
}

void SourceListTest::clicksKeepOneRowSelected()
{
    window->AddSourceFiles({path(u"A"_s), path(u"B"_s), path(u"C"_s)});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    SourceGrid& grid = *window->sourceGrid;
    QWidget* cells = grid.viewport();
    const auto rowCentre = [&](int Row) {
        return grid.visualRect(grid.model()->index(Row - 1, 2)).center();
    };

    QTest::mouseClick(cells, Qt::LeftButton, {}, rowCentre(1));
    QCOMPARE(shown(), u"A,B,C @1"_s);
    QCOMPARE(window->Sources().Row(), 1);
    // Neither Ctrl+click on the selected row nor a click below the rows leaves the grid without a selection.
    QTest::mouseClick(cells, Qt::LeftButton, Qt::ControlModifier, rowCentre(1));
    QTest::mouseClick(cells, Qt::LeftButton, {}, QPoint(10, cells->height() - 5));
    QCOMPARE(shown(), u"A,B,C @1"_s);
    // The keys move the list's current row too.
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(window->Sources().Row(), 2);
    QCOMPARE(shown(), u"A,B,C @2"_s);
}

void SourceListTest::keysWorkTheListAsTheButtonsDo()
{
    window->AddSourceFiles({path(u"A"_s), path(u"B"_s), path(u"C"_s), path(u"D"_s)});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    SourceGrid& grid = *window->sourceGrid;
    grid.setFocus();
    window->Sources().SetRow(2);

    QTest::keyClick(&grid, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(shown(), u"A,C,B,D @3"_s);
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Up, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(shown(), u"B,A,C,D @1"_s);
    QTest::keyClick(&grid, Qt::Key_Delete);
    QCOMPARE(shown(), u"A,C,D @1"_s);
    // Without Ctrl the arrows move the selection only.
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(shown(), u"A,C,D @2"_s);
    QVERIFY(grid.hasFocus());

    // Delete in the target's box edits the text; the list keeps its files.
    window->targetEdit->setText(u"ab"_s);
    window->targetEdit->setFocus();
    window->targetEdit->setCursorPosition(0);
    QTest::keyClick(window->targetEdit, Qt::Key_Delete);
    QCOMPARE(window->targetEdit->text(), u"b"_s);
    QCOMPARE(shown(), u"A,C,D @2"_s);
}

void SourceListTest::nameThatIsNotUtf8()
{
    // Byte 0xFF never occurs in UTF-8: the grid shows a replacement character, the list keeps
    // the bytes, and the file is sized and probed like any other.
    const std::string folderPath = PathFromQString(folder.path());
    const std::string odd = folderPath + "/clip\xff.vob";
    QVERIFY(test::WriteMpegFile(folder.filePath(u"sample.vob"_s)));
    QVERIFY(std::rename((folderPath + "/sample.vob").c_str(), odd.c_str()) == 0);

    window->Intake().AddDroppedPaths({odd});

    QCOMPARE(window->Sources().CollectSourceFiles(), PathList{odd});
    const QString name = window->sourceGrid->model()->index(0, 0).data().toString();
    QVERIFY2(name.endsWith(u"/clip\uFFFD.vob"_s), qPrintable(name));
    QCOMPARE(window->sourceGrid->model()->index(0, 2).data().toString(), u"720x576"_s);
    QVERIFY(window->sourceGrid->model()->index(0, 1).data().toString() != u"-1 B"_s);
}

SPLICORA_GUI_TEST_MAIN(SourceListTest)
#include "tst_source_list.moc"
