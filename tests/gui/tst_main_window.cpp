// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: layout, caption, tab order, F1, "Browse", the web link and "Merge files" (the
// question before an existing target is replaced).
#include "about_box.h"
#include "front_fakes.h"
#include "gui_test_main.h"
#include "main_window.h"
#include "merge_window.h"
#include "mpeg_samples.h"
#include "next_modal.h"
#include "source_grid.h"
#include "splicora_version.h"
#include "window_design_check.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace splicora;
using splicora::test::CheckAgainstDesign;
using namespace Qt::StringLiterals;

// Exercises the real MainWindow with fake ports: message boxes that return queued answers and
// record what they showed, dialogs that return queued paths, a link opener and a clock. init makes
// a fresh window over a fresh fake set for each slot. cleanup destroys the window before checking
// that every queued answer was used. Layout tests compare sizes, flags and widgets against
// MainWindowDesign, and keyboard tests show and activate the window before sending keys. The merge
// tests write sample files into a temporary folder, attach a local MergeWindow for the click and
// detach it before it goes out of scope.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowShape();
    void controlsFollowTheDesign();
    void gridColumnsFillItsWidth();
    void tabOrder();
    void f1OpensAboutAnywhere_data();
    void f1OpensAboutAnywhere();
    void enterPressesTheFocusedButton();
    void browse();
    void webLink();
    void mergeGetsTheTrimmedTarget();
    void existingTargetIsReplacedOnlyOnYes();
    void doubleClickOnMergeFilesRunsOneJob_data();
    void doubleClickOnMergeFilesRunsOneJob();

private:
    template <typename T>
    T* control(const QString& Name) const
    {
        // Searches every descendant by object name; the result is null if no object has that name
        // or it is not a T.
        return window->findChild<T*>(Name);
    }

    std::unique_ptr<test::FakePorts> ports;
    std::unique_ptr<MainWindow> window;
};

void MainWindowTest::init()
{
    ports = std::make_unique<test::FakePorts>();
    // Bundle hands the window all the fakes at once.
    window = std::make_unique<MainWindow>(ports->Bundle);
}

void MainWindowTest::cleanup()
{
    // Reset first, so the window no longer exists when the next init replaces the fakes it was
    // built on.
    window.reset();
    // Every answer a test queued was asked for.
    QVERIFY(ports->Boxes.Answers.empty());
    QVERIFY(ports->Dialogs.Answers.empty());
}

void MainWindowTest::windowShape()
{
    const QSize client(MainWindowDesign().ClientWidth, MainWindowDesign().ClientHeight);
    // Minimum and maximum both equal the designed client size, so the window cannot be resized, in
    // line with the missing maximize button.
    QCOMPARE(window->minimumSize(), client);
    QCOMPARE(window->maximumSize(), client);
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // The layout caption and the first two numbers of the executable's version.
    const QString shortVersion = u"%1.%2"_s.arg(SPLICORA_VERSION_MAJOR).arg(SPLICORA_VERSION_MINOR);
    QCOMPARE(window->windowTitle(), u"Splicora "_s + shortVersion);
    // AppVersion is the full version text; AppShortVersion holds only the two numbers used in the
    // caption.
    QCOMPARE(AppVersion, QString::fromLatin1(SPLICORA_VERSION_TEXT));
    QCOMPARE(AppShortVersion, shortVersion);
}

void MainWindowTest::controlsFollowTheDesign()
{
    CheckAgainstDesign(window.get(), MainWindowDesign());
    for (const ControlDesign& design : MainWindowDesign().Controls) {
        auto* widget = control<QWidget>(QString::fromLatin1(design.Name));
        // No push button is a default button, so Enter presses only the focused one, as
        // enterPressesTheFocusedButton checks.
        if (auto* pushButton = qobject_cast<QPushButton*>(widget))
            QVERIFY(!pushButton->isDefault() && !pushButton->autoDefault());
        if (auto* picture = qobject_cast<QToolButton*>(widget)) {
            QCOMPARE(picture->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
            // Each picture button needs a real normal picture at 24 by 24.
            QVERIFY(!picture->icon().pixmap(24, 24, QIcon::Normal).isNull());
            // The disabled picture is our own, not Qt's greyed copy of the normal one.
            QVERIFY(picture->icon().pixmap(24, 24, QIcon::Disabled).toImage() !=
                    picture->icon().pixmap(24, 24, QIcon::Normal).toImage());
        }
    }
}

void MainWindowTest::gridColumnsFillItsWidth()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const SourceGrid& grid = *window->sourceGrid;
    const QStringList headers{u"File name"_s,    u"File size"_s,  u"Resolution"_s,
                              u"Aspect ratio"_s, u"Frame rate"_s, u"Bit rate"_s};
    int total = 0;
    for (int col = 0; col < grid.model()->columnCount(); ++col) {
        QCOMPARE(grid.model()->headerData(col, Qt::Horizontal).toString(), headers.at(col));
        // Column 0 is not compared with a design width: it takes whatever is left, so the widths
        // add up exactly to the viewport and no horizontal scroll bar appears.
        if (col > 0)
            QCOMPARE(grid.columnWidth(col), SourceColumns[col].Width);
        total += grid.columnWidth(col);
    }
    QCOMPARE(total, grid.viewport()->width());
    QVERIFY(!grid.horizontalScrollBar()->isVisible());
    QCOMPARE(grid.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(grid.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    // The first column stays resizable by the user.
    QCOMPARE(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
}

void MainWindowTest::tabOrder()
{
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Focus starts on the grid, the first control of the designed order.
    QCOMPARE(QApplication::focusWidget(), window->sourceGrid);
    // The disabled buttons are passed over; after the last control Tab comes round to the first.
    QStringList expected = test::DesignedTabOrder(MainWindowDesign());
    // Each Tab moves one step from where focus is, so the visits are the designed order shifted by
    // one. For a designed order of grid, x, y, the visits are x, y, grid.
    expected.append(expected.takeFirst());
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, expected);
}

void MainWindowTest::f1OpensAboutAnywhere_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    // The rows with modifiers show that F1 with Shift or Ctrl still opens the box.
    QTest::newRow("grid") << u"sourceGrid"_s << Qt::KeyboardModifiers();
    QTest::newRow("grid, Shift") << u"sourceGrid"_s << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("edit box, Ctrl") << u"targetPath"_s << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("edit box, Shift+Ctrl") << u"targetPath"_s << (Qt::ShiftModifier | Qt::ControlModifier);
    QTest::newRow("button") << u"mergeFiles"_s << Qt::KeyboardModifiers();
}

void MainWindowTest::f1OpensAboutAnywhere()
{
    QFETCH(QString, focus);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* target = control<QWidget>(focus);
    target->setFocus();

    // The focused control must never see the key.
    struct KeySpy : QObject {
        int F1Presses = 0;
        bool eventFilter(QObject*, QEvent* Event) override
        {
            if (Event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(Event)->key() == Qt::Key_F1)
                ++F1Presses;
            // Returns false so the event carries on; the filter only counts.
            return false;
        }
    } spy;
    // A filter on the target sees its key events before the target does, so a count of zero means
    // F1 was taken before it got there.
    target->installEventFilter(&spy);

    int boxes = 0;
    for (int press = 0; press < 2; ++press) {
        // Armed before each press. The box is accepted as soon as it shows, and the count proves
        // that each press opened one.
        test::ActOnNextModal<AboutBox>([&](AboutBox& Box) {
            ++boxes;
            Box.accept();
        });
        QTest::keyClick(target, Qt::Key_F1, modifiers);
    }
    QCOMPARE(boxes, 2);
    QCOMPARE(spy.F1Presses, 0);

    // Other keys pass on unchanged.
    QTest::keyClick(window->targetEdit, Qt::Key_A);
    // The plain key reaches the edit box and opens no further box.
    QCOMPARE(window->targetEdit->text(), u"a"_s);
    QCOMPARE(boxes, 2);
}

void MainWindowTest::enterPressesTheFocusedButton()
{
    window->show();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    // A plain button: "Merge files" with no target reports it.
    control<QPushButton>(u"mergeFiles"_s)->setFocus();
    // No target text is set, so the box reports the missing target.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const auto boxes = ports->Boxes.Take();
    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(boxes.front().Text), u"Target file is not specified"_s);

    // A button with a picture: "Add file(s)" shows its dialog (cancelled: no answer queued).
    control<QToolButton>(u"addFiles"_s)->setFocus();
    // The keypad Enter key arrives with the keypad modifier, as it does from a real keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    const auto& dialogs = ports->Dialogs.ShownDialogs;
    QCOMPARE(dialogs.size(), std::size_t(1));
    QVERIFY(dialogs.front().DialogKind == test::FakeDialogs::Kind::Open);

    // Enter in the edit box is no button's.
    window->targetEdit->setFocus();
    QTest::keyClick(window->targetEdit, Qt::Key_Return);
    // No box follows, so Return in the edit box neither merges nor reaches another button.
    QVERIFY(ports->Boxes.Take().empty());
}

void MainWindowTest::browse()
{
    window->targetEdit->setText(u"before"_s);
    // An empty answer is a cancelled dialog, so the target text stays as it was.
    ports->Dialogs.Answers.push_back({});
    QTest::mouseClick(control<QPushButton>(u"browseTarget"_s), Qt::LeftButton);
    QCOMPARE(window->targetEdit->text(), u"before"_s);

    // A chosen path replaces the text exactly as given.
    ports->Dialogs.Answers.push_back({"/videos/joined.mpg"});
    QTest::mouseClick(control<QPushButton>(u"browseTarget"_s), Qt::LeftButton);
    QCOMPARE(window->targetEdit->text(), u"/videos/joined.mpg"_s);

    const auto& dialogs = ports->Dialogs.ShownDialogs;
    QCOMPARE(dialogs.size(), std::size_t(2));
    QVERIFY(dialogs.at(1).DialogKind == test::FakeDialogs::Kind::Save);
    const FileDialogSettings& settings = dialogs.at(1).Settings;
    QCOMPARE(settings.Filters.size(), std::size_t(4));
    // The save dialog opens on the MPG filter, picked by FilterIndex from the same four filters as
    // the open dialog.
    QCOMPARE(settings.Filters.at(static_cast<std::size_t>(settings.FilterIndex)).Description,
             "MPG Files (*.MPG)");
}

void MainWindowTest::webLink()
{
    // The fake refuses to open the link; the recorded request shows that one click asked for
    // exactly one page.
    ports->Links.Accepts = false;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::mouseClick(control<QLabel>(u"homePageLink"_s), Qt::LeftButton);
    QCOMPARE(ports->Links.Opened, std::vector<std::string>{"https://splicora.example.org"});
}

void MainWindowTest::mergeGetsTheTrimmedTarget()
{
    QTemporaryDir folder;
    QByteArray joined;
    for (const QString& name : {u"b.vob"_s, u"a.vob"_s}) {
        QVERIFY(test::WriteMpegFile(folder.filePath(name)));
        QFile source(folder.filePath(name));
        QVERIFY(source.open(QIODevice::ReadOnly));
        // The files are written b then a, but prepending makes the expected output a's bytes
        // followed by b's, the sorted order in which the sources are merged.
        joined.prepend(source.readAll());
    }
    window->AddSourceFiles({folder.filePath(u"b.vob"_s), folder.filePath(u"a.vob"_s)});
    // Blanks around the target are dropped; the text itself stays as typed.
    const QString target = folder.filePath(u"joined.mpg"_s);
    const QString typed = u" "_s + target + u" "_s;
    window->targetEdit->setText(typed);

    // The progress window is local, so it is detached right after the click, before it is
    // destroyed.
    MergeWindow progress(ports->Bundle, window.get());
    window->SetMergeWindow(&progress);
    QTest::mouseClick(control<QPushButton>(u"mergeFiles"_s), Qt::LeftButton);
    window->SetMergeWindow(nullptr);

    const auto boxes = ports->Boxes.Take();
    QCOMPARE(boxes.size(), std::size_t(1));
    QVERIFY(boxes.at(0).Icon == BoxIcon::Information);
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll() == joined);
    // The edit box still shows the blanks; only the merge used the trimmed path.
    QCOMPARE(window->targetEdit->text(), typed);
    // Both sources stay in the list after the merge.
    QCOMPARE(window->Sources().CollectSourceFiles().size(), std::size_t(2));
}

void MainWindowTest::existingTargetIsReplacedOnlyOnYes()
{
    QTemporaryDir folder;
    QVERIFY(test::WriteMpegFile(folder.filePath(u"a.vob"_s)));
    window->AddSourceFiles({folder.filePath(u"a.vob"_s)});
    const QString target = folder.filePath(u"important.txt"_s);
    QFile important(target);
    QVERIFY(important.open(QIODevice::WriteOnly));
    important.write("keep me");
    important.close();
    window->targetEdit->setText(target);

    MergeWindow progress(ports->Bundle, window.get());
    window->SetMergeWindow(&progress);
    // The question defaults to No. Answering No leaves the progress window hidden and the file
    // untouched.
    ports->Boxes.Answers.push_back(BoxAnswer::No);
    QTest::mouseClick(control<QPushButton>(u"mergeFiles"_s), Qt::LeftButton);
    auto boxes = ports->Boxes.Take();
    QCOMPARE(boxes.size(), std::size_t(1));
    QVERIFY(boxes.at(0).Icon == BoxIcon::Question);
    QVERIFY(boxes.at(0).DefaultButton == BoxAnswer::No);
    QCOMPARE(QString::fromStdString(boxes.at(0).Text),
             u"Target file already exists\r\n"_s + target + u"\r\n\r\nDo you want to replace it?"_s);
    QVERIFY(!progress.isVisible());
    QVERIFY(important.open(QIODevice::ReadOnly));
    QCOMPARE(important.readAll(), QByteArray("keep me"));
    important.close();

    // Yes to the question, then Ok to the information box that ends the merge.
    ports->Boxes.Answers = {BoxAnswer::Yes, BoxAnswer::Ok};
    QTest::mouseClick(control<QPushButton>(u"mergeFiles"_s), Qt::LeftButton);
    window->SetMergeWindow(nullptr);
    boxes = ports->Boxes.Take();
    QCOMPARE(boxes.size(), std::size_t(2));
    QVERIFY(boxes.at(1).Icon == BoxIcon::Information);
    // The replaced target now has the single source's size.
    QCOMPARE(QFileInfo(target).size(), QFileInfo(folder.filePath(u"a.vob"_s)).size());
}

void MainWindowTest::doubleClickOnMergeFilesRunsOneJob_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("new target") << false;
    QTest::newRow("existing target") << true;
}

void MainWindowTest::doubleClickOnMergeFilesRunsOneJob()
{
    QFETCH(bool, existing);
    QTemporaryDir folder;
    const QString source = folder.filePath(u"a.vob"_s);
    QVERIFY(test::WriteMpegFile(source));
    window->AddSourceFiles({source});
    const QString target = folder.filePath(u"joined.mpg"_s);
    if (existing)
        QVERIFY(test::WritePlainFile(target, 7));
    window->targetEdit->setText(target);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MergeWindow progress(ports->Bundle, window.get());
    window->SetMergeWindow(&progress);
    // Every box answers Yes, or OK; a second job would find no answer left.
    ports->Boxes.Answers = existing ? std::deque{BoxAnswer::Yes, BoxAnswer::Ok} : std::deque{BoxAnswer::Ok};
    QList<BoxIcon> shown;
    ports->Boxes.WhenShown = [&shown](const MessageBoxData& Box) {
        shown.append(Box.Icon);
    };
    // A progress window that waits for ever is a failure, not a hung test.
    bool leftOpen = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Connected with progress as context, so the slot is dropped when the local progress window is
    // destroyed.
    connect(&watchdog, &QTimer::timeout, &progress, [&] {
        leftOpen = progress.isVisible();
        if (leftOpen)
            progress.done(0);
    });
    // After 20 seconds, a still visible progress window is closed and recorded, so the test fails
    // instead of hanging.
    watchdog.start(20000);

    // Two clicks back to back: the second waits in the queue while the first is handled.
    auto* merge = control<QPushButton>(u"mergeFiles"_s);
    // The local centre positions the event, and mapToGlobal gives its global position.
    const QPointF centre = merge->rect().center();
    for (int click = 0; click < 2; ++click) {
        // The press carries the left button as held and the release carries no held button, as in
        // a real click.
        QCoreApplication::postEvent(merge, new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                           merge->mapToGlobal(centre), Qt::LeftButton,
                                                           Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(merge, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                           merge->mapToGlobal(centre), Qt::LeftButton,
                                                           Qt::NoButton, Qt::NoModifier));
    }
    // Waits for the information box that ends the first job.
    QTRY_VERIFY(!shown.isEmpty() && shown.last() == BoxIcon::Information);
    // Lets any event still queued, such as the rest of the second click, be handled before the
    // checks.
    QCoreApplication::processEvents();
    window->SetMergeWindow(nullptr);

    QVERIFY(!leftOpen);
    QVERIFY(!progress.isVisible());
    QVERIFY(window->isEnabled());
    const QList<BoxIcon> expected = existing ? QList<BoxIcon>{BoxIcon::Question, BoxIcon::Information}
                                             : QList<BoxIcon>{BoxIcon::Information};
    // Exactly one job ran: one question when the target exists, then one information box. A second
    // job would have needed answers that were never queued.
    QVERIFY(shown == expected);
    QFile written(target);
    QFile original(source);
    QVERIFY(written.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    // The target holds exactly the single source's bytes.
    QVERIFY(written.readAll() == original.readAll());
}

SPLICORA_GUI_TEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
