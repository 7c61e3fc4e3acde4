// The real open and save dialogs: the filters the user sees and which files each one lists.
#include "file_dialogs.h"
#include "gui_test_main.h"
#include "intake.h"
#include "mpeg_samples.h"

#include <QComboBox>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>

using namespace splicora;
using namespace Qt::StringLiterals;

class FileDialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void openDialogListsAnyLetterCase_data();
    void openDialogListsAnyLetterCase();
    void saveDialog();

private:
    // The names the dialog's file list shows, once the folder has been read.
    static QStringList listedFiles(QFileDialog& Dialog);

    QTemporaryDir FFolder;
};

void FileDialogsTest::initTestCase()
{
    for (const QString& name :
         {u"a.VOB"_s, u"b.vob"_s, u"c.Vob"_s, u"d.mpg"_s, u"e.MPEG"_s, u"f.txt"_s, u"g"_s})
        QVERIFY(test::WritePlainFile(FFolder.filePath(name), 1));
}

QStringList FileDialogsTest::listedFiles(QFileDialog& Dialog)
{
    auto* list = Dialog.findChild<QListView*>(u"listView"_s);
    if (!list)
        return {u"(no list)"_s};
    QStringList names;
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row)
        names.append(list->model()->index(row, 0, root).data().toString());
    names.sort();
    return names;
}

void FileDialogsTest::openDialogListsAnyLetterCase_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("listed");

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
    dialog.setDirectory(FFolder.path());

    auto* types = dialog.findChild<QComboBox*>(u"fileTypeCombo"_s);
    QVERIFY(types);
    QStringList shown;
    for (int i = 0; i < types->count(); ++i)
        shown.append(types->itemText(i));
    QCOMPARE(shown, (QStringList{u"VOB Files (*.VOB)"_s, u"MPG Files (*.MPG)"_s, u"MPEG Files (*.MPEG)"_s,
                                 u"All files"_s}));
    QCOMPARE(types->currentIndex(), 0);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // What a user's choice in the list does.
    types->setCurrentIndex(filter);
    emit types->activated(filter);
    QTRY_COMPARE(listedFiles(dialog), listed);
    QCOMPARE(types->currentText(), shown.at(filter));
}

void FileDialogsTest::saveDialog()
{
    QFileDialog dialog;
    PrepareSaveDialog(dialog, TargetDialogSettings());
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(dialog.defaultSuffix().isEmpty());
    auto* types = dialog.findChild<QComboBox*>(u"fileTypeCombo"_s);
    QVERIFY(types);
    QCOMPARE(types->count(), 4);
    QCOMPARE(types->currentText(), u"MPG Files (*.MPG)"_s);
    dialog.setDirectory(FFolder.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(listedFiles(dialog), QStringList{u"d.mpg"_s});
}

SPLICORA_GUI_TEST_MAIN(FileDialogsTest)
#include "tst_file_dialogs.moc"
