// The About box: its texts in two languages, the links, and how it closes.
#include "about_box.h"
#include "dialog_texts.h"
#include "gui_test_main.h"
#include "link_label.h"
#include "splicora_version.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using namespace splicora;
using namespace Qt::StringLiterals;

class AboutBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void texts();
    void layout();
    void links();
    void closesWithEnterAndEsc_data();
    void closesWithEnterAndEsc();

private:
    // Builds the box through ShowAbout and runs Inspect on it.
    void inspect(const std::function<void(TFAbout&)>& Inspect);
};

void AboutBoxTest::cleanup()
{
    LanguageIndex = 0;
    AboutPage.clear();
    AboutBoxHook::reset();
    LinkHook::reset();
}

void AboutBoxTest::inspect(const std::function<void(TFAbout&)>& Inspect)
{
    bool ran = false;
    AboutBoxHook::setInspector([&](TFAbout& Box) {
        ran = true;
        Inspect(Box);
    });
    ShowAbout();
    QVERIFY(ran);
}

QString labelText(TFAbout& Box, int Number)
{
    auto* label = Box.findChild<QLabel*>(u"Label%1"_s.arg(Number));
    return label ? label->text() : u"(no label %1)"_s.arg(Number);
}

void AboutBoxTest::texts()
{
    // The lines in another language and with a page name; the version and the year come from
    // the test's own executable.
    LanguageIndex = 7;
    AboutPage = "splicora";
    const QString caption = u"О программе..."_s;
    const QString versionWord = u"Версия"_s;
    const QString web = u"Web:"_s;
    const QString email = u"E-mail:"_s;
    const QString webAddress = u"https://splicora.example.org/splicora"_s;
    const int year = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date().year();

    inspect([&](TFAbout& Box) {
        QCOMPARE(Box.windowTitle(), caption);
        QCOMPARE(labelText(Box, 1), u"Splicora"_s);
        QCOMPARE(labelText(Box, 2), versionWord + u' ' + QString::fromLatin1(SPLICORA_VERSION_TEXT));
        QCOMPARE(labelText(Box, 3), QString::fromUtf8(DialogText(dtFreeware)));
        QCOMPARE(labelText(Box, 4), QString::fromUtf8(DialogText(dtCopyright)) + u" The Splicora team "_s +
                                        QString::number(year));
        QCOMPARE(labelText(Box, 5), web);
        QCOMPARE(labelText(Box, 6), webAddress);
        QCOMPARE(labelText(Box, 7), email);
        QCOMPARE(labelText(Box, 8), u"team@splicora.example.org"_s);
        QCOMPARE(Box.findChild<QPushButton*>()->text(), u"OK"_s);
    });
}

void AboutBoxTest::layout()
{
    AboutPage = "splicora";
    inspect([](TFAbout& Box) {
        QCOMPARE(Box.height(), 208);
        QVERIFY(Box.width() >= 280);
        QCOMPARE(Box.minimumSize(), Box.maximumSize());
        QVERIFY(!Box.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!Box.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // The links start at 104 or, in a wider font, just after their captions.
        const int links = std::max(104, Box.findChild<QLabel*>(u"Label7"_s)->geometry().right() + 5);
        const QList<std::pair<int, QPoint>> places{{1, {64, 16}},  {2, {64, 45}},     {3, {64, 72}},
                                                   {4, {64, 96}},  {5, {64, 116}},    {6, {links, 116}},
                                                   {7, {64, 136}}, {8, {links, 136}}, {10, {16, 16}}};
        for (const auto& [number, place] : places) {
            auto* label = Box.findChild<QLabel*>(u"Label%1"_s.arg(number))
                              ? Box.findChild<QLabel*>(u"Label%1"_s.arg(number))
                              : Box.findChild<QLabel*>(u"Image1"_s);
            QVERIFY(label);
            QCOMPARE(label->pos(), place);
            // Nothing cut off, nothing past the box's edge.
            if (!label->text().isEmpty())
                QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
            QVERIFY2(label->geometry().right() < Box.width() - 8, qPrintable(label->objectName()));
        }
        QCOMPARE(Box.findChild<QLabel*>(u"Label1"_s)->font().pointSize(), 14);
        QVERIFY(Box.findChild<QLabel*>(u"Label1"_s)->font().bold());
        QCOMPARE(Box.findChild<QLabel*>(u"Label2"_s)->font().pointSize(), 10);
        for (const char* link : {"Label6", "Label8"}) {
            auto* label = Box.findChild<QLabel*>(QString::fromLatin1(link));
            QVERIFY(label->font().underline());
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        }
        auto* ok = Box.findChild<QPushButton*>();
        QCOMPARE(ok->geometry(), QRect(96 + (Box.width() - 280) / 2, 168, 75, 25));
        QVERIFY(ok->isDefault());
        QVERIFY(!Box.findChild<QLabel*>(u"Image1"_s)->pixmap().isNull());
    });
}

void AboutBoxTest::links()
{
    AboutPage = "splicora";
    QStringList opened;
    LinkHook::setOpener([&](const std::string& Target) {
        opened.append(QString::fromStdString(Target));
        return false;
    });
    inspect([](TFAbout& Box) {
        Box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Box));
        QTest::mouseClick(Box.findChild<QLabel*>(u"Label6"_s), Qt::LeftButton);
        QTest::mouseClick(Box.findChild<QLabel*>(u"Label8"_s), Qt::LeftButton);
        // A link leaves the box open.
        QVERIFY(Box.isVisible());
    });
    QCOMPARE(opened, (QStringList{u"https://splicora.example.org/splicora"_s,
                                  u"mailto:team@splicora.example.org"_s}));
}

void AboutBoxTest::closesWithEnterAndEsc_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void AboutBoxTest::closesWithEnterAndEsc()
{
    QFETCH(int, key);
    inspect([&](TFAbout& Box) {
        Box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Box));
        QTest::keyClick(&Box, Qt::Key(key));
        QVERIFY(!Box.isVisible());
        QCOMPARE(Box.result(), int(QDialog::Accepted));
    });
}

SPLICORA_GUI_TEST_MAIN(AboutBoxTest)
#include "tst_about_box.moc"
