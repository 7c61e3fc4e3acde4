// SPDX-License-Identifier: GPL-3.0-or-later
// "Add DVD": the button, the DVD window (layout, rows, checks, keys, its note line), and what OK
// and Cancel add to the main window's list.
#include "box_recorder.h"
#include "dvd_test_support.h"
#include "dvd_window.h"
#include "front_fakes.h"
#include "gui_test_main.h"
#include "main_window.h"
#include "mpeg_samples.h"
#include "next_modal.h"
#include "qt_text.h"
#include "source_grid.h"
#include "translations.h"
#include "window_design_check.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

using namespace splicora;
using splicora::test::CheckAgainstDesign;
using namespace Qt::StringLiterals;

namespace
{

// Counts the list's batches, to see that a DVD's parts come as one.
class BatchCounter : public SourceListObserver
{
public:
    int Batches = 0;
    void UpdateBegun() override { ++Batches; }
};

} // namespace

class DvdWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layout();
    void rowsChecksAndKeys();
    void addDvdIsEnabledAndOkAddsTheMainSetInOrder();
    void aDiscsTitlesChecksKeysAndOk();
    void cancelAddsNothing();
    void folderWithoutTitleSets();

private:
    QString disc() const { return temp.filePath(u"disc"_s); }
    QString part(const QString& Name) const { return temp.filePath(u"disc/VIDEO_TS/"_s + Name); }
    // No navigation files: the window lists the sets by their files.
    DvdWindowRows rows() const
    {
        const DvdFolder folder = FindDvdTitleSets(PathFromQString(disc()));
        return DescribeDvdWindow(folder, ReadDvdTitles(folder));
    }
    // Clicks "Add DVD" with the folder browser answering Answer (empty: cancelled); Inspect sees
    // the window from inside its modal loop, and a window it leaves open is cancelled. False when
    // no window came.
    bool ClickAddDvd(MainWindow& Main, test::FakePorts& Ports, const QStringList& Answer,
                     std::function<void(DvdWindow&)> Inspect);

    QTemporaryDir temp;
};

void DvdWindowTest::initTestCase()
{
    QVERIFY(QDir(temp.path()).mkpath(u"disc/VIDEO_TS"_s));
    // A short first set, and the movie in set 2 in two parts; no navigation files, so the larger
    // set is the movie.
    QVERIFY(test::WritePlainFile(part(u"VIDEO_TS.VOB"_s), 5000));
    QVERIFY(test::WritePlainFile(part(u"VTS_01_0.VOB"_s), 5000));
    QVERIFY(test::WritePlainFile(part(u"VTS_01_1.VOB"_s), 1000));
    QVERIFY(test::WriteMpegFile(part(u"VTS_02_1.VOB"_s)));
    QVERIFY(test::WritePlainFile(part(u"VTS_02_2.VOB"_s), 3000000));
    QVERIFY(QDir(temp.path()).mkpath(u"empty"_s));
}

void DvdWindowTest::layout()
{
    const DvdWindowRows described = rows();
    DvdWindow window(nullptr, described);
    const WindowDesign& design = DvdTitlesDesign();
    QCOMPARE(window.size(), QSize(design.ClientWidth, design.ClientHeight));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.windowTitle(), u"DVD titles"_s);
    test::DesignCheckOptions options;
    options.Caption = [&](const ControlDesign& Control) {
        return TextToQString(Control.Role == dvd_role::NoteLine ? described.Note
                                                                : DvdTitlesText(Control.Role));
    };
    CheckAgainstDesign(&window, design, options);
    if (QTest::currentTestFailed())
        return;
    const QHeaderView* header = window.Grid()->header();
    int widths = 0;
    for (const DvdColumnDesign& column : DvdColumns) {
        const QTreeWidgetItem* headerItem = window.Grid()->headerItem();
        QCOMPARE(headerItem->text(column.Key), TextToQString(Translated(column.Header)));
        QCOMPARE(header->sectionSize(column.Key), column.Width);
        QCOMPARE(Qt::Alignment(headerItem->textAlignment(column.Key)).testFlag(Qt::AlignRight),
                 column.Alignment == ColumnAlignment::Right);
        widths += column.Width;
    }
    // The columns fit the grid inside its frame, with no horizontal scrolling.
    QVERIFY2(widths <= window.Grid()->viewport()->width(), qPrintable(QString::number(widths)));
    // Tab walks the grid, OK and Cancel.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(QApplication::focusWidget(), window.Grid());
    QStringList order;
    for (QWidget* next = window.Grid(); order.size() < 3; next = next->nextInFocusChain())
        if (next->focusPolicy() & Qt::TabFocus)
            order.append(next->objectName());
    QCOMPARE(order, test::DesignedTabOrder(design));
}

void DvdWindowTest::rowsChecksAndKeys()
{
    const DvdWindowRows described = rows();
    DvdWindow window(nullptr, described);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTreeWidget* grid = window.Grid();
    QCOMPARE(grid->topLevelItemCount(), 2);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < dvd_column::Count; ++column)
            QCOMPARE(grid->topLevelItem(row)->text(column),
                     TextToQString(described.Rows[static_cast<std::size_t>(row)].Texts[column]));
    QCOMPARE(grid->topLevelItem(1)->text(dvd_column::Files), u"VTS_02_1\u20132.VOB"_s);
    QCOMPARE(grid->topLevelItem(1)->text(dvd_column::Resolution), u"720x576"_s);
    QCOMPARE(window.Checked(), (std::vector<bool>{false, true}));
    // The note line says why the window lists sets; the checked row is current.
    QCOMPARE(window.NoteLine()->text(), TextToQString(Translated(TextId::DvdNoNavigationNote)));
    QVERIFY(window.NoteLine()->isVisible());

    // Space toggles the current row, whichever column; Up moves to the row above.
    QCOMPARE(grid->currentItem(), grid->topLevelItem(1));
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(window.Checked(), (std::vector<bool>{false, false}));
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(window.Checked(), (std::vector<bool>{true, false}));
    QVERIFY(window.isVisible());

    // Enter is OK, Esc is Cancel.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(grid, Qt::Key_Escape);
    QCOMPARE(window.result(), int(QDialog::Rejected));
}

bool DvdWindowTest::ClickAddDvd(MainWindow& Main, test::FakePorts& Ports, const QStringList& Answer,
                                std::function<void(DvdWindow&)> Inspect)
{
    Ports.Dialogs.Answers.push_back(PathsFromQStrings(Answer));
    bool shown = false;
    const QPointer<QTimer> watch = test::ActOnNextModal<DvdWindow>([&](DvdWindow& Window) {
        shown = true;
        Inspect(Window);
        if (Window.isVisible())
            Window.reject();
    });
    auto* button =
        Main.findChild<QToolButton*>(QString::fromLatin1(MainWindowDesign().Control(main_role::AddDvd).Name));
    if (!button || !button->isEnabled())
        return false;
    button->click();
    delete watch.data();
    return shown;
}

void DvdWindowTest::addDvdIsEnabledAndOkAddsTheMainSetInOrder()
{
    test::FakePorts ports;
    MainWindow main(ports.Bundle);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    BatchCounter batches;
    main.Sources().AddObserver(&batches);
    const bool shown = ClickAddDvd(main, ports, {disc()}, [&](DvdWindow& Window) {
        // Modal over the main window, centred on it.
        QCOMPARE(Window.parentWidget(), static_cast<QWidget*>(&main));
        QVERIFY(qAbs(Window.geometry().center().x() - main.geometry().center().x()) <= 8);
        QCOMPARE(Window.Checked(), (std::vector<bool>{false, true}));
        QTest::keyClick(Window.Grid(), Qt::Key_Return);
    });
    QVERIFY(shown);
    const auto& dialogs = ports.Dialogs.ShownDialogs;
    QCOMPARE(dialogs.size(), std::size_t(1));
    QVERIFY(dialogs[0].DialogKind == test::FakeDialogs::Kind::Folder);
    SourceList& list = main.Sources();
    QCOMPARE(list.RowCount(), 3);
    QCOMPARE(PathToQString(list.Cell(source_column::FileName, 1)), part(u"VTS_02_1.VOB"_s));
    QCOMPARE(PathToQString(list.Cell(source_column::FileName, 2)), part(u"VTS_02_2.VOB"_s));
    QCOMPARE(list.Cell(source_column::Resolution, 1), std::string("720x576"));
    QCOMPARE(list.Row(), 2);
    QCOMPARE(batches.Batches, 1);
    QCOMPARE(main.sourceGrid->currentIndex().row(), 1);
    QVERIFY(ports.Boxes.Shown.empty());
    main.Sources().RemoveObserver(&batches);
}

// The disc dvdauthor wrote: four titles, the main feature (title 2) checked and current. The user
// checks title 3 as well; OK adds one row per title, and a merge of the rows is the titles' cells.
void DvdWindowTest::aDiscsTitlesChecksKeysAndOk()
{
    const auto fixture = test::DvdFixtureFolder();
    if (!fixture)
        QSKIP(test::NoDvdFixture);
    const std::string root = test::PathText(test::ToPath(*fixture).parent_path());
    test::FakePorts ports;
    MainWindow main(ports.Bundle);
    const bool shown = ClickAddDvd(main, ports, {PathToQString(root)}, [&](DvdWindow& Window) {
        QTreeWidget* grid = Window.Grid();
        QCOMPARE(grid->topLevelItemCount(), 4);
        for (int row = 0; row < 4; ++row)
            QCOMPARE(grid->topLevelItem(row)->text(dvd_column::Title), QString::number(row + 1));
        QCOMPARE(grid->headerItem()->text(dvd_column::Chapters), u"Chapters"_s);
        QCOMPARE(grid->topLevelItem(1)->text(dvd_column::Chapters), u"4"_s);
        QCOMPARE(grid->topLevelItem(1)->text(dvd_column::Files), u"VTS_02_1.VOB"_s);
        QCOMPARE(Window.Checked(), (std::vector<bool>{false, true, false, false}));
        QCOMPARE(grid->currentItem(), grid->topLevelItem(1));
        QCOMPARE(Window.NoteLine()->text(), QString());
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(Window.Checked(), (std::vector<bool>{false, true, true, false}));
        QTest::keyClick(grid, Qt::Key_Return);
    });
    QVERIFY(shown);
    SourceList& list = main.Sources();
    QCOMPARE(list.RowCount(), 3);
    QCOMPARE(list.Cell(source_column::FileName, 1), std::string("VIDEO_TS \u00B7 title 2"));
    QCOMPARE(list.Cell(source_column::FileName, 2), std::string("VIDEO_TS \u00B7 title 3"));
    QCOMPARE(list.Tip(1), *fixture);
    QVERIFY(ports.Boxes.Shown.empty());

    // The join holds each title's sectors as the files hold them, read here without the reader.
    const DvdTitles titles = ReadDvdTitles(FindDvdTitleSets(root));
    test::Bytes expected;
    for (const int number : {2, 3})
        for (const FilePiece& piece : titles.Title(number)->Pieces) {
            const test::Bytes file = test::ReadBytes(piece.Path);
            QVERIFY(piece.FirstByte + piece.ByteCount <= static_cast<std::int64_t>(file.size()));
            expected.insert(expected.end(), file.begin() + piece.FirstByte,
                            file.begin() + piece.FirstByte + piece.ByteCount);
        }
    QVERIFY(expected.size() > 2 * 2048);
    const std::string target = PathFromQString(temp.filePath(u"titles.mpg"_s));
    QCOMPARE(test::BoxesOfMerge({list.CollectSources(), target}).substr(0, 12), std::string("information "));
    QVERIFY(test::ReadBytes(target) == expected);
}

void DvdWindowTest::cancelAddsNothing()
{
    test::FakePorts ports;
    MainWindow main(ports.Bundle);
    QVERIFY(ClickAddDvd(main, ports, {disc()},
                        [&](DvdWindow& Window) { QTest::keyClick(Window.Grid(), Qt::Key_Escape); }));
    QVERIFY(main.Sources().CollectSourceFiles().empty());
    // A cancelled folder browser shows no window either.
    QVERIFY(!ClickAddDvd(main, ports, {}, [](DvdWindow&) {}));
    QVERIFY(main.Sources().CollectSourceFiles().empty());
}

void DvdWindowTest::folderWithoutTitleSets()
{
    test::FakePorts ports;
    MainWindow main(ports.Bundle);
    QVERIFY(!ClickAddDvd(main, ports, {temp.filePath(u"empty"_s)}, [](DvdWindow&) {}));
    const auto boxes = ports.Boxes.Take();
    QCOMPARE(boxes.size(), std::size_t(1));
    QVERIFY(boxes[0].Icon == BoxIcon::Information);
    const QString text = PathToQString(boxes[0].Text);
    QVERIFY(text.contains(temp.filePath(u"empty"_s)));
    QVERIFY(text.startsWith(TextToQString(Translated(TextId::DvdNotFound))));
    QVERIFY(main.Sources().CollectSourceFiles().empty());
}

SPLICORA_GUI_TEST_MAIN(DvdWindowTest)
#include "tst_dvd_window.moc"
