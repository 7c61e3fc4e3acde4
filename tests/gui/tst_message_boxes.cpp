// The four message boxes and the application's standard error box.
#include "dialog_texts.h"
#include "gui_test_main.h"
#include "message_boxes.h"

#include <QAbstractButton>
#include <QPushButton>

using namespace splicora;
using namespace Qt::StringLiterals;

class MessageBoxesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void fullStopRule_data();
    void fullStopRule();
    void captionsFollowTheLanguage_data();
    void captionsFollowTheLanguage();
    void enterAnswersTheDefault_data();
    void enterAnswersTheDefault();
    void escapeClosesAnOkBox();
};

void MessageBoxesTest::cleanup()
{
    LanguageIndex = 0;
    QCOMPARE(MessageBoxHook::pendingAnswers(), 0);
    MessageBoxHook::reset();
}

void MessageBoxesTest::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter") << u"Access denied"_s << u"Access denied."_s;
    QTest::newRow("full stop") << u"Disk full."_s << u"Disk full."_s;
    QTest::newRow("below the full stop") << u"Stop!"_s << u"Stop!"_s;
    QTest::newRow("closing parenthesis") << u"Error (5)"_s << u"Error (5)"_s;
    QTest::newRow("hyphen, code 45") << u"a-"_s << u"a-"_s;
    QTest::newRow("slash, code 47") << u"path /"_s << u"path /."_s;
    QTest::newRow("digit") << u"I/O error 1117"_s << u"I/O error 1117."_s;
    QTest::newRow("question mark") << u"Why?"_s << u"Why?."_s;
    QTest::newRow("Cyrillic") << u"Ошибка"_s << u"Ошибка."_s;
    QTest::newRow("empty") << QString() << QString();
}

void MessageBoxesTest::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    LanguageIndex = 2;
    MessageBoxHook::setNextAnswer(QMessageBox::Ok);
    ShowStandardError(message);
    const auto boxes = MessageBoxHook::takeShownBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).Text, shown);
    // The application title, whatever the dialog language.
    QCOMPARE(boxes.at(0).Caption, u"Splicora"_s);
    QCOMPARE(boxes.at(0).Icon, QMessageBox::Critical);
    QCOMPARE(boxes.at(0).Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void MessageBoxesTest::captionsFollowTheLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("English") << 0
                             << QStringList{u"Error"_s, u"Information"_s, u"Warning"_s, u"Confirmation"_s};
    QTest::newRow("German") << 2
                            << QStringList{u"Fehler"_s, u"Informationen"_s, u"Warnung"_s, u"Bestätigung"_s};
    QTest::newRow("Russian") << 7
                             << QStringList{u"Ошибка"_s, u"Информация"_s, u"Предупреждение"_s,
                                            u"Подтверждение"_s};
}

void MessageBoxesTest::captionsFollowTheLanguage()
{
    QFETCH(int, language);
    QFETCH(QStringList, captions);
    LanguageIndex = static_cast<std::uint8_t>(language);
    for (int i = 0; i < 5; ++i)
        MessageBoxHook::setNextAnswer(i == 3 ? QMessageBox::Yes : QMessageBox::No);
    ShowError(u"e"_s);
    ShowInformation(u"i"_s);
    ShowWarning(u"w"_s);
    QVERIFY(AskQuestion(u"q"_s, true));
    QVERIFY(!AskQuestion(u"q"_s, false));

    const auto boxes = MessageBoxHook::takeShownBoxes();
    QCOMPARE(boxes.size(), 5);
    const QMessageBox::Icon icons[] = {QMessageBox::Critical, QMessageBox::Information, QMessageBox::Warning,
                                       QMessageBox::Question, QMessageBox::Question};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(boxes.at(i).Caption, captions.at(std::min(i, 3)));
        QCOMPARE(boxes.at(i).Icon, icons[i]);
    }
    QCOMPARE(boxes.at(2).Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxes.at(3).Buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(boxes.at(3).DefaultButton, QMessageBox::Yes);
    QCOMPARE(boxes.at(4).DefaultButton, QMessageBox::No);
}

void MessageBoxesTest::enterAnswersTheDefault_data()
{
    QTest::addColumn<bool>("yesByDefault");
    QTest::newRow("No by default") << false;
    QTest::newRow("Yes by default") << true;
}

void MessageBoxesTest::enterAnswersTheDefault()
{
    QFETCH(bool, yesByDefault);
    QString shownText;
    MessageBoxHook::setInspector([&](QMessageBox& Box) {
        Box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Box));
        shownText = Box.text();
        QTest::keyClick(&Box, Qt::Key_Return);
    });
    QCOMPARE(AskQuestion(u"First\n\nSecond"_s, yesByDefault), yesByDefault);
    QCOMPARE(shownText, u"First\n\nSecond"_s);
}

void MessageBoxesTest::escapeClosesAnOkBox()
{
    bool closed = false;
    MessageBoxHook::setInspector([&](QMessageBox& Box) {
        Box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Box));
        QTest::keyClick(&Box, Qt::Key_Escape);
        closed = !Box.isVisible();
    });
    ShowWarning(u"w"_s);
    QVERIFY(closed);
}

SPLICORA_GUI_TEST_MAIN(MessageBoxesTest)
#include "tst_message_boxes.moc"
