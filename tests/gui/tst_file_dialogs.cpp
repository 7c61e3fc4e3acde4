// SPDX-License-Identifier: GPL-3.0-or-later
// The real open and save dialogs: the filters the user sees and which files each one lists.
#include "file_dialogs.h"
#include "gui_test_main.h"
#include "intake.h"
#include "mpeg_samples.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace splicora;
using namespace Qt::StringLiterals;

// Drives the program's open, save and folder dialogs as real QFileDialog widgets. It reaches Qt's
// own child widgets by object name to read the filter list, the shown files and the typed name.
// initTestCase fills one shared temporary folder with seven files whose extensions differ in
// letter case or kind, and the open and save tests point their dialogs at it. Each of those rows
// waits for the folder listing before comparing. The folder test instead builds a throwaway home
// folder per row and redirects HOME while the dialog is prepared, restoring the environment on
// every exit.
class FileDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openDialogListsAnyLetterCase_data();
    void openDialogListsAnyLetterCase();
    void typedNamesAreTakenAsTyped_data();
    void typedNamesAreTakenAsTyped();
    void saveDialog();
    void folderBrowserStartsAtTheDesktop_data();
    void folderBrowserStartsAtTheDesktop();

private:
    // The names the dialog's file list shows, once the folder has been read.
    static QStringList ListedFiles(QFileDialog& Dialog);

    // Shared by every test slot and removed with the test object, so the files written once in
    // initTestCase stay for all rows.
    QTemporaryDir folder;
};

void FileDialogsTest::initTestCase()
{
    // The names mix letter cases of one extension and add two other video extensions, a text file
    // and a name with no extension. Each filter row therefore lists a different subset, and only
    // "All files" shows f.txt and g.
    for (const QString& name :
         {u"a.VOB"_s, u"b.vob"_s, u"c.Vob"_s, u"d.mpg"_s, u"e.MPEG"_s, u"f.txt"_s, u"g"_s})
        QVERIFY(test::WritePlainFile(folder.filePath(name), 1));
}

QStringList FileDialogsTest::ListedFiles(QFileDialog& Dialog)
{
    // Found by Qt's own object name inside the widget-based dialog. If it is missing, a one-entry
    // marker list is returned instead of dereferencing null, so the comparison fails with a
    // readable value.
    auto* list = Dialog.findChild<QListView*>(u"listView"_s);
    if (!list)
        return {u"(no list)"_s};
    QStringList names;
    // The view's model covers more than the shown folder, so rows are counted under the view's
    // root index, which is the folder being listed.
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row)
        names.append(list->model()->index(row, 0, root).data().toString());
    // Sorted so the comparison does not depend on the order in which the model fills in rows.
    names.sort();
    return names;
}

void FileDialogsTest::openDialogListsAnyLetterCase_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("listed");

    // The pattern *.VOB must also match b.vob and c.Vob. *.MPG does not match e.MPEG, since a name
    // must end in the pattern.
    QTest::newRow("VOB Files") << 0 << QStringList{u"a.VOB"_s, u"b.vob"_s, u"c.Vob"_s};
    QTest::newRow("MPG Files") << 1 << QStringList{u"d.mpg"_s};
    QTest::newRow("MPEG Files") << 2 << QStringList{u"e.MPEG"_s};
    QTest::newRow("All files") << 3 << QStringList{u"a.VOB"_s,  u"b.vob"_s, u"c.Vob"_s, u"d.mpg"_s,
                                                   u"e.MPEG"_s, u"f.txt"_s, u"g"_s};
}

void FileDialogsTest::openDialogListsAnyLetterCase()
{
    QFETCH(int, filter);
    QFETCH(QStringList, listed);
    QFileDialog dialog;
    PrepareOpenDialog(dialog, SourceDialogSettings());
    QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFiles);
    dialog.setDirectory(folder.path());

    auto* types = dialog.findChild<QComboBox*>(u"fileTypeCombo"_s);
    QVERIFY(types);
    QStringList shown;
    for (int i = 0; i < types->count(); ++i)
        shown.append(types->itemText(i));
    // The visible texts are checked in order, and each data row's filter index picks one of these
    // four entries below.
    QCOMPARE(shown, (QStringList{u"VOB Files (*.VOB)"_s, u"MPG Files (*.MPG)"_s, u"MPEG Files (*.MPEG)"_s,
                                 u"All files"_s}));
    QCOMPARE(types->currentIndex(), 0);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // What a user's choice in the list does.
    types->setCurrentIndex(filter);
    // setCurrentIndex alone emits no activated signal, while a real pick in the combo box does, so
    // the signal is emitted by hand for the dialog to apply the filter.
    emit types->activated(filter);
    // Retried because the listing is filled in after the filter change, not during it.
    QTRY_COMPARE(ListedFiles(dialog), listed);
    QCOMPARE(types->currentText(), shown.at(filter));
}

void FileDialogsTest::typedNamesAreTakenAsTyped_data()
{
    // The typed column uses the dialog's own syntax: several names, each in double quotes and
    // separated by a space. A single name needs no quotes.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("chosen");

    // With "VOB Files" shown: names the filter hides count as much as those it lists.
    QTest::newRow("one listed, one hidden")
        << u"\"b.vob\" \"d.mpg\""_s << QStringList{u"b.vob"_s, u"d.mpg"_s};
    // The expected order is the typed one, not the listing's: e.MPEG stays first even though the
    // VOB filter hides it.
    QTest::newRow("hidden first") << u"\"e.MPEG\" \"a.VOB\" \"f.txt\""_s
                                  << QStringList{u"e.MPEG"_s, u"a.VOB"_s, u"f.txt"_s};
    QTest::newRow("one hidden name") << u"d.mpg"_s << QStringList{u"d.mpg"_s};
    QTest::newRow("one listed name") << u"c.Vob"_s << QStringList{u"c.Vob"_s};
}

void FileDialogsTest::typedNamesAreTakenAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, chosen);
    QFileDialog dialog;
    PrepareOpenDialog(dialog, SourceDialogSettings());
    dialog.setDirectory(folder.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Waiting for the VOB-only listing makes sure the filter is applied and the folder read before
    // any key is typed.
    QTRY_COMPARE(ListedFiles(dialog), (QStringList{u"a.VOB"_s, u"b.vob"_s, u"c.Vob"_s}));

    auto* name = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
    QVERIFY(name);
    name->setFocus();
    QTest::keyClicks(name, typed);
    QTest::keyClick(name, Qt::Key_Return);
    // Retried so that an accept handled after the key event has returned still counts.
    QTRY_COMPARE(dialog.result(), int(QDialog::Accepted));

    QStringList expected;
    for (const QString& file : chosen)
        expected.append(folder.filePath(file));
    QCOMPARE(ChosenFiles(dialog), expected);
}

void FileDialogsTest::saveDialog()
{
    QFileDialog dialog;
    PrepareSaveDialog(dialog, TargetDialogSettings());
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    // The dialog asks nothing when an existing file is picked, and a name typed without an
    // extension gets none added.
    QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(dialog.defaultSuffix().isEmpty());
    auto* types = dialog.findChild<QComboBox*>(u"fileTypeCombo"_s);
    QVERIFY(types);
    QCOMPARE(types->count(), 4);
    // Four filters as in the open dialog, with the MPG entry preselected, which is why only d.mpg
    // is listed below.
    QCOMPARE(types->currentText(), u"MPG Files (*.MPG)"_s);
    dialog.setDirectory(folder.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(ListedFiles(dialog), QStringList{u"d.mpg"_s});
}

void FileDialogsTest::folderBrowserStartsAtTheDesktop_data()
{
    QTest::addColumn<QString>("desktopSetting");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("start");

    // Folders are relative to the home folder; an empty start is the home folder itself.
    QTest::newRow("the user's desktop folder")
        << u"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\""_s << QStringList{u"Schreibtisch"_s} << u"Schreibtisch"_s;
    // The setting wins even when it points nowhere: with its folder missing, the start is home,
    // not the existing ~/Desktop.
    QTest::newRow("desktop folder missing: home")
        << u"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\""_s << QStringList{u"Desktop"_s} << QString();
    // Without a setting, ~/Desktop is used only if it exists, as the last row shows.
    QTest::newRow("no setting: ~/Desktop") << QString() << QStringList{u"Desktop"_s} << u"Desktop"_s;
    QTest::newRow("no setting, no ~/Desktop: home") << QString() << QStringList{} << QString();
}

void FileDialogsTest::folderBrowserStartsAtTheDesktop()
{
    QFETCH(QString, desktopSetting);
    QFETCH(QStringList, folders);
    QFETCH(QString, start);

    QTemporaryDir temp;
    const QString home = temp.filePath(u"home"_s);
    // .config is always made, because user-dirs.dirs is written into it below whenever a setting
    // is given.
    QVERIFY(QDir().mkpath(home + u"/.config"_s));
    for (const QString& subfolder : folders)
        QVERIFY(QDir(home).mkpath(subfolder));
    if (!desktopSetting.isEmpty()) {
        QFile dirs(home + u"/.config/user-dirs.dirs"_s);
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        // The line is written with a literal $HOME; the expected start shows it resolves against
        // the redirected home.
        dirs.write(desktopSetting.toUtf8() + '\n');
    }
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.toLocal8Bit());
    // Unset so the configuration is looked up under the new HOME rather than in a folder the
    // environment names.
    qunsetenv("XDG_CONFIG_HOME");
    // Runs on every return, including the early return of a failing QVERIFY or QCOMPARE, so later
    // rows see the original environment. A null saved value marks a variable that was not set, so
    // it is unset again rather than set to empty.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", savedHome);
        if (savedConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig);
    });

    // Created only after the environment change, since the start folder is worked out while
    // PrepareFolderBrowser runs.
    QFileDialog dialog;
    PrepareFolderBrowser(dialog);
    QCOMPARE(dialog.fileMode(), QFileDialog::Directory);
    QCOMPARE(dialog.directory().absolutePath(), start.isEmpty() ? home : home + u'/' + start);
}

SPLICORA_GUI_TEST_MAIN(FileDialogsTest)
#include "tst_file_dialogs.moc"
