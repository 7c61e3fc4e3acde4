// The source list model: which row a file lands in, moving, removing, clearing and collecting.
#include "gui_test_main.h"
#include "main_window.h"
#include "message_boxes.h"
#include "mpeg_samples.h"
#include "quantity_texts.h"
#include "source_grid.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace splicora;
using namespace Qt::StringLiterals;

class SourceListTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void operations_data();
    void operations();
    void newWindowReusesBlankRow();
    void collectCopiesNamesInRowOrder();
    void clicksKeepOneRowSelected();

private:
    // Runs "add A,B; select 2; up; down; remove; clear" steps on FWindow.
    void run(const QString& Script);
    // "A,B,C @2": the names of the data rows ("-" for a blank row) and the current row.
    QString state() const;
    QString path(const QString& Name) const { return FFolder.filePath(Name + u".vob"_s); }

    QTemporaryDir FFolder;
    std::unique_ptr<TFMain> FWindow;
};

void SourceListTest::init()
{
    // Files of different sizes, so a row whose size does not follow its name shows.
    const QString names = u"ABCDE"_s;
    for (int i = 0; i < names.size(); ++i)
        QVERIFY(test::WritePlainFile(path(names.at(i)), i + 1));
    FWindow = std::make_unique<TFMain>();
}

void SourceListTest::cleanup()
{
    FWindow.reset();
    QCOMPARE(MessageBoxHook::takeShownBoxes().size(), 0);
    MessageBoxHook::reset();
}

void SourceListTest::run(const QString& Script)
{
    for (const QString& step : Script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString command = step.trimmed().section(QLatin1Char(' '), 0, 0);
        const QString argument = step.trimmed().section(QLatin1Char(' '), 1);
        if (command == QLatin1String("add")) {
            QStringList batch;
            for (const QString& name : argument.split(QLatin1Char(',')))
                batch.append(path(name));
            FWindow->AddSourceFiles(batch);
        } else if (command == QLatin1String("select")) {
            FWindow->SGSource->SetRow(argument.toInt());
        } else if (command == QLatin1String("up")) {
            FWindow->BBMoveUpClick();
        } else if (command == QLatin1String("down")) {
            FWindow->BBMoveDownClick();
        } else if (command == QLatin1String("remove")) {
            FWindow->BBRemoveFileClick();
        } else if (command == QLatin1String("clear")) {
            FWindow->BBClearClick();
        } else {
            QFAIL(qPrintable(u"unknown step "_s + step));
        }
    }
}

QString SourceListTest::state() const
{
    const TStringGrid& grid = *FWindow->SGSource;
    QStringList rows;
    for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
        const QString name = grid.Cell(0, r);
        if (name.isEmpty()) {
            for (int col = 0; col < grid.ColCount(); ++col)
                if (!grid.Cell(col, r).isEmpty())
                    return u"row %1 is neither blank nor a file"_s.arg(r);
            rows.append(u"-"_s);
            continue;
        }
        const QString size = QString::fromStdString(FormatByteSize(QFileInfo(name).size()));
        if (grid.Cell(1, r) != size || grid.Cell(2, r) != QLatin1String("?") ||
            grid.Cell(5, r) != QLatin1String("?"))
            return u"row %1 does not describe %2"_s.arg(r).arg(name);
        rows.append(QFileInfo(name).completeBaseName());
    }
    return rows.join(QLatin1Char(',')) + u" @"_s + QString::number(grid.Row());
}

void SourceListTest::operations_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    QTest::newRow("new window") << u""_s << u"- @1"_s;
    QTest::newRow("empty: up") << u"up"_s << u"- @1"_s;
    QTest::newRow("empty: down") << u"down"_s << u"- @1"_s;
    QTest::newRow("empty: remove") << u"remove"_s << u"- @1"_s;
    QTest::newRow("empty: clear") << u"clear"_s << u"- @1"_s;
    QTest::newRow("one: up") << u"add A; up"_s << u"A @1"_s;
    QTest::newRow("one: down") << u"add A; down"_s << u"A @1"_s;
    QTest::newRow("one: remove") << u"add A; remove"_s << u"- @1"_s;
    QTest::newRow("batch lands sorted") << u"add C,A,B"_s << u"A,B,C @3"_s;
    QTest::newRow("first selected appends") << u"add A,B,C; select 1; add D"_s << u"A,B,C,D @4"_s;
    QTest::newRow("batch below selection") << u"add A,B,C; select 2; add E,D"_s << u"A,B,D,E,C @4"_s;
    QTest::newRow("last: down") << u"add A,B,C; down"_s << u"A,B,C @3"_s;
    QTest::newRow("last: up") << u"add A,B,C; up"_s << u"A,C,B @2"_s;
    QTest::newRow("first: up") << u"add A,B,C; select 1; up"_s << u"A,B,C @1"_s;
    QTest::newRow("first: down") << u"add A,B,C; select 1; down"_s << u"B,A,C @2"_s;
    QTest::newRow("middle: remove") << u"add A,B,C; select 2; remove"_s << u"A,C @2"_s;
    QTest::newRow("last: remove") << u"add A,B,C; remove"_s << u"A,B @2"_s;
    QTest::newRow("first: remove") << u"add A,B,C; select 1; remove"_s << u"B,C @1"_s;
    QTest::newRow("clear") << u"add A,B,C; clear"_s << u"- @1"_s;
    QTest::newRow("clear, then add") << u"add A,B,C; select 2; clear; add D"_s << u"D @1"_s;
    QTest::newRow("same file twice") << u"add A; add A"_s << u"A,A @2"_s;
    QTest::newRow("same file in one batch") << u"add B,A,B"_s << u"A,B,B @3"_s;
}

void SourceListTest::operations()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);
    run(script);
    QCOMPARE(state(), expected);
    QCOMPARE(FWindow->HasSelectedFile(), !expected.startsWith(QLatin1Char('-')));
}

void SourceListTest::newWindowReusesBlankRow()
{
    const TStringGrid& grid = *FWindow->SGSource;
    QCOMPARE(grid.ColCount(), 6);
    QCOMPARE(grid.FixedRows(), 1);
    QCOMPARE(grid.FixedCols(), 0);
    QCOMPARE(grid.RowCount(), 2);
    QCOMPARE(FWindow->ReserveRow(), 1);
    QCOMPARE(grid.RowCount(), 2);
    FWindow->AddSourceFile(path(u"A"_s));
    QCOMPARE(grid.RowCount(), 2);
    FWindow->AddSourceFile(path(u"B"_s));
    QCOMPARE(grid.RowCount(), 3);
    QCOMPARE(grid.Cell(0, 2), path(u"B"_s));
}

void SourceListTest::collectCopiesNamesInRowOrder()
{
    QVERIFY(FWindow->CollectSourceFiles().empty());
    run(u"add C,A; select 1; add B; up"_s);
    const TArrayOfString expected{path(u"A"_s).toStdString(), path(u"B"_s).toStdString(),
                                  path(u"C"_s).toStdString()};
    QCOMPARE(state(), u"A,B,C @2"_s);
    QVERIFY(FWindow->CollectSourceFiles() == expected);
    run(u"remove; remove; remove"_s);
    QVERIFY(FWindow->CollectSourceFiles().empty());
}

void SourceListTest::clicksKeepOneRowSelected()
{
    run(u"add A,B,C"_s);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    TStringGrid& grid = *FWindow->SGSource;
    QWidget* cells = grid.viewport();
    const auto rowCentre = [&](int Row) {
        return grid.visualRect(grid.model()->index(Row - 1, 2)).center();
    };

    QTest::mouseClick(cells, Qt::LeftButton, {}, rowCentre(1));
    QCOMPARE(state(), u"A,B,C @1"_s);
    // Neither Ctrl+click on the selected row nor a click below the rows leaves the grid without a selection.
    QTest::mouseClick(cells, Qt::LeftButton, Qt::ControlModifier, rowCentre(1));
    QTest::mouseClick(cells, Qt::LeftButton, {}, QPoint(10, cells->height() - 5));
    QCOMPARE(state(), u"A,B,C @1"_s);
    QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);
    QCOMPARE(grid.selectionModel()->selectedRows().at(0).row(), 0);
}

SPLICORA_GUI_TEST_MAIN(SourceListTest)
#include "tst_source_list.moc"
