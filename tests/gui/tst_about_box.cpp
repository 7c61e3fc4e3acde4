// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: its texts in two languages, the links, and how it closes.
#include "about_box.h"
#include "about_lines.h"
#include "front_fakes.h"
#include "gui_test_main.h"
#include "next_modal.h"
#include "splicora_version.h"
#include "translations.h"
#include "window_design_check.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

using namespace splicora;
using namespace Qt::StringLiterals;

// Each test drives the real ShowAbout through inspect, so the box runs its own modal loop just as
// it does for a user.
class AboutBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void texts();
    void layout();
    void keepsItsSizeInEveryLanguage_data();
    void keepsItsSizeInEveryLanguage();
    void links();
    void closesWithEnterAndEsc_data();
    void closesWithEnterAndEsc();

private:
    // Shows the box through ShowAbout, its links going to Links, and runs Inspect on it from
    // inside its modal loop; closes it when Inspect left it open.
    void inspect(const std::function<void(AboutBox&)>& Inspect, LinkPort* Links = nullptr);
};

void AboutBoxTest::cleanup()
{
    // Language and page are globals shared by all tests; resetting them stops one test's language
    // leaking into the next.
    LanguageIndex = 0;
    AboutPage.clear();
}

void AboutBoxTest::inspect(const std::function<void(AboutBox&)>& Inspect, LinkPort* Links)
{
    bool ran = false;
    // The watcher must be armed before ShowAbout, which blocks in the box's modal loop until the
    // box closes. ran then proves the box was found before the watcher gave up.
    test::ActOnNextModal<AboutBox>([&](AboutBox& Box) {
        ran = true;
        Inspect(Box);
        // The box is accepted if Inspect left it open, either by design or because a failed check
        // returned early; this ends the modal loop so that ShowAbout returns.
        if (Box.isVisible())
            Box.accept();
    });
    // Without a caller's port, a local fake stands in; it lives until ShowAbout returns.
    test::FakeLinks unused;
    ShowAbout(Links ? *Links : unused);
    QVERIFY(ran);
}

QString LabelText(AboutBox& Box, int Role)
{
    const QString name = QString::fromLatin1(AboutBoxDesign().Control(Role).Name);
    auto* label = Box.findChild<QLabel*>(name);
    // A missing label yields a marker text naming it, so the comparison fails with a readable
    // message instead of a null dereference.
    return label ? label->text() : u"(no label %1)"_s.arg(name);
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

    inspect([&](AboutBox& Box) {
        QCOMPARE(Box.windowTitle(), caption);
        QCOMPARE(LabelText(Box, about_role::TitleLine), u"Splicora"_s);
        QCOMPARE(LabelText(Box, about_role::VersionLine),
                 versionWord + u' ' + QString::fromLatin1(SPLICORA_VERSION_TEXT));
        QCOMPARE(LabelText(Box, about_role::FreewareLine),
                 QString::fromUtf8(Translated(TextId::FreewareLine)));
        QCOMPARE(LabelText(Box, about_role::CopyrightLine),
                 QString::fromUtf8(Translated(TextId::CopyrightWords)) + u" The Splicora team "_s +
                     QString::number(year));
        QCOMPARE(LabelText(Box, about_role::WebCaption), web);
        QCOMPARE(LabelText(Box, about_role::WebLink), webAddress);
        QCOMPARE(LabelText(Box, about_role::EmailCaption), email);
        QCOMPARE(LabelText(Box, about_role::EmailLink), u"team@splicora.example.org"_s);
        QCOMPARE(Box.findChild<QPushButton*>()->text(), u"OK"_s);
    });
}

void AboutBoxTest::layout()
{
    AboutPage = "splicora";
    inspect([&](AboutBox& Box) {
        const WindowDesign& design = AboutBoxDesign();
        // The height is fixed by the table, but the width may only grow, because the links can be
        // wider than the table allows.
        QCOMPARE(Box.height(), design.ClientHeight);
        QVERIFY(Box.width() >= design.ClientWidth);
        // Equal minimum and maximum sizes mean the user cannot resize the box.
        QCOMPARE(Box.minimumSize(), Box.maximumSize());
        QVERIFY(!Box.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!Box.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        const AboutLines lines = ExecutableAboutLines();
        test::DesignCheckOptions options;
        // Captions come from the executable's own about lines, since the version and year are
        // filled in at run time.
        options.Caption = [&](const ControlDesign& Control) {
            return QString::fromStdString(AboutText(lines, Control.Role));
        };
        // The button stays in the middle when the box grows.
        options.Place = [&](const ControlDesign& Control) {
            DesignPlace place = Control.Place;
            if (Control.Role == about_role::Ok)
                place.Left += (Box.width() - design.ClientWidth) / 2;
            return place;
        };
        test::CheckAgainstDesign(&Box, design, options);
        auto* ok = Box.findChild<QPushButton*>();
        QVERIFY(ok->isDefault());
        // The icon label must actually hold a picture; the design check skips the icon's size.
        QVERIFY(!Box.findChild<QLabel*>(u"programIcon"_s)->pixmap().isNull());
    });
}

void AboutBoxTest::keepsItsSizeInEveryLanguage_data()
{
    QTest::addColumn<int>("language");
    const char* const names[LanguageCount] = {"English",    "Czech",  "German",  "Spanish",
                                              "Portuguese", "French", "Italian", "Russian"};
    // One row per language index; the row name is only for the log.
    for (int row = 0; row < LanguageCount; ++row)
        QTest::newRow(names[row]) << row;
}

void AboutBoxTest::keepsItsSizeInEveryLanguage()
{
    // In the font the box was laid out for, every language's texts fit its 280 pixels; only the
    // links, the same in every language, may make it wider. Whatever the width, the widest line
    // keeps the left margin on the right too, and the button stays in the middle.
    QFETCH(int, language);
    AboutPage = "splicora";
    QSize english;
    // The first box sets the size every language must match, shown in the language current when
    // the row starts.
    inspect([&](AboutBox& Box) { english = Box.size(); });
    LanguageIndex = static_cast<std::uint8_t>(language);
    inspect([&](AboutBox& Box) {
        // Logs each language's size, so a failing row shows what it got.
        qInfo("%d x %d", Box.width(), Box.height());
        QCOMPARE(Box.size(), english);
        // The icon's left edge is the margin that the widest line must also keep on the right.
        const int margin = AboutBoxDesign().Control(about_role::ProgramIcon).Place.Left;
        int widest = 0;
        for (const QLabel* label : Box.findChildren<QLabel*>()) {
            QVERIFY2(label->x() + label->width() <= Box.width() - margin, qPrintable(label->objectName()));
            widest = std::max(widest, label->x() + label->width());
        }
        // The width is the table's width unless the widest label plus the margin needs more, e.g.
        // a label ending at 290 gives 290 plus the margin.
        QCOMPARE(Box.width(), std::max(AboutBoxDesign().ClientWidth, widest + margin));
        const QPushButton* ok = Box.findChild<QPushButton*>();
        // In integer division 96 + 75/2 - 280/2 is 96 + 37 - 140 = -7, so the button's centre must
        // stay 7 pixels left of the box's centre at any width.
        QCOMPARE(ok->x() + ok->width() / 2 - Box.width() / 2, 96 + 75 / 2 - 280 / 2);
        for (const char* name :
             {"titleLine", "versionLine", "freewareLine", "copyrightLine", "webCaption", "emailCaption"}) {
            const QLabel* label = Box.findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY2(label->x() + label->width() <= AboutBoxDesign().ClientWidth, name);
        }
    });
}

void AboutBoxTest::links()
{
    AboutPage = "splicora";
    test::FakeLinks links;
    // With Accepts false the fake still records each link it is given, and the box must stay open
    // regardless.
    links.Accepts = false;
    inspect(
        [](AboutBox& Box) {
            // Mouse clicks need the window on screen, so the test waits for it to be exposed
            // first.
            QVERIFY(QTest::qWaitForWindowExposed(&Box));
            QTest::mouseClick(Box.findChild<QLabel*>(u"webLink"_s), Qt::LeftButton);
            QTest::mouseClick(Box.findChild<QLabel*>(u"emailLink"_s), Qt::LeftButton);
            // A link leaves the box open.
            QVERIFY(Box.isVisible());
        },
        &links);
    // The web link is passed as shown, and the email link is passed as a mailto: address, in click
    // order.
    QCOMPARE(links.Opened, (std::vector<std::string>{"https://splicora.example.org/splicora",
                                                     "mailto:team@splicora.example.org"}));
}

void AboutBoxTest::closesWithEnterAndEsc_data()
{
    QTest::addColumn<int>("key");
    // The key is stored as an int for the data column and cast back to Qt::Key when used.
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void AboutBoxTest::closesWithEnterAndEsc()
{
    QFETCH(int, key);
    inspect([&](AboutBox& Box) {
        QVERIFY(QTest::qWaitForWindowExposed(&Box));
        QTest::keyClick(&Box, Qt::Key(key));
        QVERIFY(!Box.isVisible());
        // Both rows expect Accepted, so Esc ends the box the same way Enter does.
        QCOMPARE(Box.result(), int(QDialog::Accepted));
    });
}

// Runs the tests under the program's own application object, with its font and translations in
// place.
SPLICORA_GUI_TEST_MAIN(AboutBoxTest)
#include "tst_about_box.moc"
