// SPDX-License-Identifier: GPL-3.0-or-later
// What the application object gives every window: the program's font, Qt's own texts in the
// system's language, Enter on a focused button, and the names that tie it to its menu entry.
#include "file_dialogs.h"
#include "gui_test_main.h"
#include "intake.h"
#include "program_font.h"
#include "qt_translations.h"
#include "splicora_version.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace splicora;
using namespace Qt::StringLiterals;

// Each test changes process-wide state: the installed translators and the application's layout
// direction.
class ApplicationTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void programFontIsTahoma();
    void windowsBelongToTheMenuEntry();
    void qtTextsFollowTheSystemLanguage_data();
    void qtTextsFollowTheSystemLanguage();
    void rightToLeftLanguageKeepsTheLayout();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
};

void ApplicationTest::cleanup()
{
    // Puts back the C locale's Qt translations, so a language installed by one test does not carry
    // into the next.
    InstallQtTranslations(QLocale::c());
}

// How much black a line of text in Font puts on white.
static qint64 ink(const QFont& Font)
{
    QImage image(300, 40, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(Font);
    painter.drawText(4, 30, u"Merge files Version 1.0"_s);
    // The painter is ended before the pixels are read, so that all drawing is finished.
    painter.end();
    // Each pixel adds 255 minus its gray value: a white pixel adds 0 and a black one adds 255, so
    // a blank image gives 0.
    qint64 total = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            total += 255 - qGray(image.pixel(x, y));
    return total;
}

void ApplicationTest::windowsBelongToTheMenuEntry()
{
    // The class of the windows on X11 and their app id on Wayland, which the desktop entry names.
    QCOMPARE(QGuiApplication::applicationName(), QStringLiteral(SPLICORA_PRODUCT_NAME));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(SPLICORA_APP_ID));
}

void ApplicationTest::programFontIsTahoma()
{
    // Fails early with a setup hint when the font file is absent, since every check below depends
    // on it.
    QVERIFY2(QFileInfo::exists(QString::fromLatin1(WineFontFolder) + u"/tahoma.ttf"_s),
             "Debian's fonts-wine is not installed (scripts/install-deps.sh installs it)");
    const QFontInfo info(ProgramFont());
    QCOMPARE(info.family(), u"Tahoma"_s);
    // The program font is set in pixels, so QFontInfo reports 11 pixels, not a point size.
    QCOMPARE(info.pixelSize(), 11);

    // Bold text looks bold in the sizes the windows use: 8, 10 and 14 points.
    for (const int pixels : {11, 13, 19}) {
        QFont regular = ProgramFont();
        regular.setPixelSize(pixels);
        QFont bold = regular;
        bold.setBold(true);
        QCOMPARE(QFontInfo(bold).family(), u"Tahoma"_s);
        // Bold must lay down more than 5/4 of the regular ink: for a regular total of 1000, bold
        // needs more than 1250. The family check above ensures the bold did not come from a
        // substitute face.
        QVERIFY2(ink(bold) > ink(regular) * 5 / 4, qPrintable(u"%1 pixels"_s.arg(pixels)));
    }
    // Without the faces, the program goes on in Qt's substitute.
    QTemporaryDir empty;
    QVERIFY(!LoadProgramFont(empty.path()));
}

void ApplicationTest::qtTextsFollowTheSystemLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("openTitle");
    QTest::addColumn<QString>("cancel");

    // The English row expects no translation file to be installed, while every other row expects
    // one.
    QTest::newRow("English") << u"en_US"_s << false << u"&Yes"_s << u"&No"_s << u"Open"_s << u"Cancel"_s;
    QTest::newRow("German") << u"de_DE"_s << true << u"&Ja"_s << u"&Nein"_s << u"Öffnen"_s << u"Abbrechen"_s;
    QTest::newRow("Russian") << u"ru_RU"_s << true << u"&Да"_s << u"&Нет"_s << u"Открыть"_s << u"Отмена"_s;
    QTest::newRow("Brazilian Portuguese")
        << u"pt_BR"_s << true << u"&Sim"_s << u"&Não"_s << u"Abrir"_s << u"Cancelar"_s;
}

void ApplicationTest::qtTextsFollowTheSystemLanguage()
{
    QFETCH(QString, language);
    QFETCH(bool, installed);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    QFETCH(QString, openTitle);
    QFETCH(QString, cancel);
    // The return value tells whether a translation file was installed for the locale.
    QCOMPARE(InstallQtTranslations(QLocale(language)), installed);

    QMessageBox box(QMessageBox::Question, u"Caption"_s, u"Text"_s, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
    QCOMPARE(box.button(QMessageBox::No)->text(), no);
    // The program's own caption and text are not Qt's to translate.
    QCOMPARE(box.windowTitle(), u"Caption"_s);

    QFileDialog dialog;
    // The program's own preparation of the open dialog is used, so its title and Cancel text show
    // what a real open dialog shows.
    PrepareOpenDialog(dialog, SourceDialogSettings());
    QCOMPARE(dialog.windowTitle(), openTitle);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), cancel);
}

void ApplicationTest::rightToLeftLanguageKeepsTheLayout()
{
    QVERIFY(InstallQtTranslations(QLocale(u"he_IL"_s)));
    // Lets the language change reach the application before the direction is read.
    QCoreApplication::processEvents();
    // Even a right-to-left language keeps the windows laid out left to right.
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
}

void ApplicationTest::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("clicks");

    QTest::newRow("push button, Enter") << u"push"_s << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::newRow("push button, keypad Enter")
        << u"push"_s << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("picture button, Enter") << u"picture"_s << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::newRow("push button, Ctrl+Enter")
        << u"push"_s << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
    // Enter must not toggle a check box either; the test checks this after the key press.
    QTest::newRow("check box, Enter") << u"check"_s << int(Qt::Key_Return) << int(Qt::NoModifier) << 0;
}

void ApplicationTest::enterPressesTheFocusedButton()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, clicks);

    // A plain window, as the main window is: no dialog, no default button.
    QWidget window;
    QAbstractButton* button = nullptr;
    if (kind == u"push"_s)
        button = new QPushButton(u"Push"_s, &window);
    else if (kind == u"picture"_s)
        button = new QToolButton(&window);
    else
        button = new QCheckBox(u"Check"_s, &window);
    // Strong focus lets every kind of button take the focus set below.
    button->setFocusPolicy(Qt::StrongFocus);
    // A second button shows that Enter reaches only the focused button and never another one.
    auto* other = new QPushButton(u"Other"_s, &window);
    other->move(0, 40);
    int clicked = 0;
    int otherClicked = 0;
    connect(button, &QAbstractButton::clicked, this, [&] { ++clicked; });
    connect(other, &QAbstractButton::clicked, this, [&] { ++otherClicked; });
    window.show();
    // Key events reach a focused widget only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QVERIFY(button->hasFocus());

    // The key goes straight to the focused button, with the row's modifiers, e.g. Ctrl for the row
    // that expects no click.
    QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked, clicks);
    QCOMPARE(otherClicked, 0);
    if (kind == u"check"_s)
        QVERIFY(!button->isChecked());
}

// Runs the tests under the program's own application object, which is what installs the Enter
// handling tested above.
SPLICORA_GUI_TEST_MAIN(ApplicationTest)
#include "tst_application.moc"
