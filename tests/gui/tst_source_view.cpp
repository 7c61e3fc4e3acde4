// How the list shows its rows: full-size VOB files readable in every column, long DVD paths that
// keep their file name in sight with the full path as the tooltip.
#include "file_name_delegate.h"
#include "gui_test_main.h"
#include "main_window.h"
#include "mpeg_samples.h"
#include "source_grid.h"

#include <QFile>
#include <QTemporaryDir>
#include <QToolTip>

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

private:
    QModelIndex cell(int Row, int Col) const { return FWindow->SGSource->model()->index(Row, Col); }

    QTemporaryDir FTemp;
    QStringList FVobs;
    std::unique_ptr<TFMain> FWindow;
};

void SourceViewTest::initTestCase()
{
    const QString dvd =
        FTemp.filePath(u"Videos/Family/Summer holiday in the mountains 2019/DVD 1/VIDEO_TS"_s);
    QVERIFY(QDir().mkpath(dvd));
    for (const char* name : {"VTS_01_1.VOB", "VTS_01_2.VOB"}) {
        const QString path = dvd + u'/' + QString::fromLatin1(name);
        QVERIFY(test::WriteMpegFile(path));
        // Sparse: the full size without the disk space.
        QVERIFY(QFile::resize(path, FullVobSize));
        FVobs.append(path);
    }
}

void SourceViewTest::init()
{
    FWindow = std::make_unique<TFMain>();
    FMain = FWindow.get();
    FWindow->AddSourceFiles(FVobs);
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
}

void SourceViewTest::cleanup()
{
    FWindow.reset();
    FMain = nullptr;
}

void SourceViewTest::fullSizeVobIsReadable()
{
    const QAbstractItemModel& model = *FWindow->SGSource->model();
    QCOMPARE(model.index(0, 1).data().toString(), u"1023.97 MB"_s);
    QCOMPARE(model.index(0, 2).data().toString(), u"720x576"_s);
    // Every cell but the path's shows its whole text in its column's 72 pixels.
    const QAbstractItemView& view = *FWindow->SGSource;
    for (int col = 1; col < model.columnCount(); ++col)
        QVERIFY2(view.sizeHintForColumn(col) <= FWindow->SGSource->columnWidth(col),
                 qPrintable(model.index(0, col).data().toString()));
}

void SourceViewTest::longPathKeepsItsFileName()
{
    auto* delegate = qobject_cast<TFileNameDelegate*>(FWindow->SGSource->itemDelegateForColumn(0));
    QVERIFY(delegate);
    const int width = FWindow->SGSource->columnWidth(0);
    QStringList shown;
    for (int row = 0; row < FVobs.size(); ++row) {
        QStyleOptionViewItem option;
        option.initFrom(FWindow->SGSource);
        delegate->initStyleOption(&option, cell(row, 0));
        // The cell's text is the full path; only the drawing leaves out its middle.
        QCOMPARE(option.text, FVobs.at(row));
        QCOMPARE(option.textElideMode, Qt::ElideMiddle);
        QVERIFY2(option.fontMetrics.horizontalAdvance(option.text) > width, "the path must be too long");
        shown.append(option.fontMetrics.elidedText(option.text, option.textElideMode, width - 8));
        QVERIFY2(shown.last().endsWith(QFileInfo(FVobs.at(row)).fileName()), qPrintable(shown.last()));
    }
    QVERIFY(shown.at(0) != shown.at(1));
}

void SourceViewTest::fileNameTooltipIsTheFullPath()
{
    QTableView& grid = *FWindow->SGSource;
    for (int row = 0; row < FVobs.size(); ++row) {
        const QPoint inCell = grid.visualRect(cell(row, 0)).center();
        QHelpEvent help(QEvent::ToolTip, inCell, grid.viewport()->mapToGlobal(inCell));
        QApplication::sendEvent(grid.viewport(), &help);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), FVobs.at(row));
    }
    QToolTip::hideText();
}

SPLICORA_GUI_TEST_MAIN(SourceViewTest)
#include "tst_source_view.moc"
