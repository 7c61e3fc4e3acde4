// The boxes of the table as Qt draws them: icons, buttons, default buttons, line breaks, and the
// keys of a real box.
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
    void tableBoxesAsQtDrawsThem();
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

void MessageBoxesTest::tableBoxesAsQtDrawsThem()
{
    LanguageIndex = 7;
    QtBoxes& boxes = ApplicationBoxes();
    for (int i = 0; i < 6; ++i)
        MessageBoxHook::setNextAnswer(i == 3 ? QMessageBox::Yes : QMessageBox::No);
    ShowError(boxes, "e\r\n\r\nmore");
    ShowInformation(boxes, "i");
    ShowWarning(boxes, "w");
    QVERIFY(AskQuestion(boxes, "q", true));
    QVERIFY(!AskQuestion(boxes, "q", false));
    ShowStandardError(boxes, "Disk full");

    const auto shown = MessageBoxHook::takeShownBoxes();
    QCOMPARE(shown.size(), 6);
    const QMessageBox::Icon icons[] = {QMessageBox::Critical, QMessageBox::Information,
                                       QMessageBox::Warning,  QMessageBox::Question,
                                       QMessageBox::Question, QMessageBox::Critical};
    const QStringList captions{u"Ошибка"_s,        u"Информация"_s,    u"Предупреждение"_s,
                               u"Подтверждение"_s, u"Подтверждение"_s, u"Splicora"_s};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(shown.at(i).Icon, icons[i]);
        QCOMPARE(shown.at(i).Caption, captions.at(i));
    }
    // Lines break at LF in a Qt box.
    QCOMPARE(shown.at(0).Text, u"e\n\nmore"_s);
    QCOMPARE(shown.at(5).Text, u"Disk full."_s);
    QCOMPARE(shown.at(2).Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(shown.at(3).Buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(shown.at(3).DefaultButton, QMessageBox::Yes);
    QCOMPARE(shown.at(4).DefaultButton, QMessageBox::No);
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
    QCOMPARE(AskQuestion(ApplicationBoxes(), "First\r\n\r\nSecond", yesByDefault), yesByDefault);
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
    ShowWarning(ApplicationBoxes(), "w");
    QVERIFY(closed);
}

SPLICORA_GUI_TEST_MAIN(MessageBoxesTest)
#include "tst_message_boxes.moc"
