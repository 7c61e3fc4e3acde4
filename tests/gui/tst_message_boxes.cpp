// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes of the table as Qt draws them: icons, buttons, default buttons, line breaks, and the
// keys of a real box.
#include "gui_test_main.h"
#include "message_boxes.h"
#include "next_modal.h"
#include "translations.h"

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
    // Resets the shared language choice that tableBoxesAsQtDrawsThem changes, so every later case
    // starts again from language 0.
    LanguageIndex = 0;
}

void MessageBoxesTest::tableBoxesAsQtDrawsThem()
{
    // Switches the captions to language 7; the table's first five captions below are that
    // translation's, while the standard error box keeps the program name.
    LanguageIndex = 7;
    const MessageBoxData table[] = {ErrorBox("e\r\n\r\nmore"), InformationBox("i"),
                                    WarningBox("w"),           QuestionBox("q", true),
                                    QuestionBox("q", false),   StandardErrorBox("Disk full")};
    const QMessageBox::Icon icons[] = {QMessageBox::Critical, QMessageBox::Information,
                                       QMessageBox::Warning,  QMessageBox::Question,
                                       QMessageBox::Question, QMessageBox::Critical};
    const QStringList captions{u"Ошибка"_s,        u"Информация"_s,    u"Предупреждение"_s,
                               u"Подтверждение"_s, u"Подтверждение"_s, u"Splicora"_s};
    std::vector<std::unique_ptr<QMessageBox>> shown;
    // Each box is made with a null parent and never shown, then checked for icon and caption in
    // table order; both question boxes share an icon and caption and differ only in their default
    // button.
    for (int i = 0; i < 6; ++i) {
        shown.push_back(MakeMessageBox(table[i], nullptr));
        QCOMPARE(shown.back()->icon(), icons[i]);
        QCOMPARE(shown.back()->windowTitle(), captions.at(i));
    }
    // Lines break at LF in a Qt box.
    QCOMPARE(shown.at(0)->text(), u"e\n\nmore"_s);
    // The standard error box adds a full stop to its text.
    QCOMPARE(shown.at(5)->text(), u"Disk full."_s);
    QCOMPARE(shown.at(2)->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(shown.at(3)->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    // QuestionBox's second argument picks the default button: true gives Yes, false gives No.
    QCOMPARE(shown.at(3)->defaultButton(), shown.at(3)->button(QMessageBox::Yes));
    QCOMPARE(shown.at(4)->defaultButton(), shown.at(4)->button(QMessageBox::No));
    // The one OK button is also the escape button, which escapeClosesAnOkBox then checks on a real
    // box.
    QCOMPARE(shown.at(2)->escapeButton(), shown.at(2)->button(QMessageBox::Ok));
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
    // The action runs once the next QMessageBox becomes modal, inside the loop AskQuestion starts;
    // waiting for it to be exposed lets the key reach a mapped window.
    test::ActOnNextModal<QMessageBox>([&](QMessageBox& Box) {
        QVERIFY(QTest::qWaitForWindowExposed(&Box));
        shownText = Box.text();
        QTest::keyClick(&Box, Qt::Key_Return);
    });
    QtBoxes boxes;
    // Return answers with the default button, so the answer equals yesByDefault in both rows, and
    // the CRLF text arrives split at LF.
    QCOMPARE(AskQuestion(boxes, "First\r\n\r\nSecond", yesByDefault), yesByDefault);
    QCOMPARE(shownText, u"First\n\nSecond"_s);
}

void MessageBoxesTest::escapeClosesAnOkBox()
{
    bool closed = false;
    test::ActOnNextModal<QMessageBox>([&](QMessageBox& Box) {
        QVERIFY(QTest::qWaitForWindowExposed(&Box));
        QTest::keyClick(&Box, Qt::Key_Escape);
        closed = !Box.isVisible();
        // Closed or not, the test goes on.
        if (!closed)
            Box.done(0);
    });
    QtBoxes boxes;
    // Escape on a box with only OK is reported as the OK answer.
    QVERIFY(boxes.ShowBox(WarningBox("w")) == BoxAnswer::Ok);
    QVERIFY(closed);
}

SPLICORA_GUI_TEST_MAIN(MessageBoxesTest)
#include "tst_message_boxes.moc"
