// SPDX-License-Identifier: GPL-3.0-or-later
// The table of message boxes: captions in the language in use, icons, buttons, default buttons,
// the Windows flags, and the standard error box's full-stop rule.
#include "about_lines.h"
#include "front_fakes.h"
#include "message_box_table.h"
#include "program_info.h"
#include "translations.h"

#include <gtest/gtest.h>

namespace splicora
{
namespace
{

// Sets the shared LanguageIndex for as long as the guard lives. On destruction it puts back row 0
// and empties AboutPage, so a test that changes either one does not carry that change into later
// tests.
class LanguageGuard
{
public:
    // The row is cast to std::uint8_t, so only rows 0 to 255 keep their value.
    explicit LanguageGuard(int Row) { LanguageIndex = static_cast<std::uint8_t>(Row); }
    ~LanguageGuard()
    {
        // Row 0 is the English row, as the AboutLines test shows with its "About..." caption.
        LanguageIndex = 0;
        AboutPage.clear();
    }
};

TEST(MessageBoxTable, FourBoxesFollowTheTable)
{
    struct Case {
        MessageBoxData Box;
        BoxKind Kind;
        BoxIcon Icon;
        BoxButtons Buttons;
        BoxAnswer Default;
        const char* GermanCaption;
    };
    // Row 2 is the German row, which the captions below depend on.
    const LanguageGuard german(2);
    const Case cases[] = {
        {ErrorBox("e"), BoxKind::Error, BoxIcon::Error, BoxButtons::Ok, BoxAnswer::Ok, "Fehler"},
        {InformationBox("i"), BoxKind::Information, BoxIcon::Information, BoxButtons::Ok, BoxAnswer::Ok,
         "Informationen"},
        {WarningBox("w"), BoxKind::Warning, BoxIcon::Warning, BoxButtons::Ok, BoxAnswer::Ok, "Warnung"},
        {QuestionBox("q", true), BoxKind::Question, BoxIcon::Question, BoxButtons::YesNo, BoxAnswer::Yes,
         "Bestätigung"},
        {QuestionBox("q", false), BoxKind::Question, BoxIcon::Question, BoxButtons::YesNo, BoxAnswer::No,
         "Bestätigung"},
        // The application title whatever the language.
        {StandardErrorBox("s"), BoxKind::StandardError, BoxIcon::Error, BoxButtons::Ok, BoxAnswer::Ok,
         "Splicora"},
    };
    // Each case only checks the MessageBoxData that a helper built; nothing is shown. The second
    // QuestionBox argument picks the default button: true gives Yes, false gives No.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.GermanCaption);
        EXPECT_EQ(c.Box.Kind, c.Kind);
        EXPECT_EQ(c.Box.Caption, c.GermanCaption);
        EXPECT_EQ(c.Box.Icon, c.Icon);
        EXPECT_EQ(c.Box.Buttons, c.Buttons);
        EXPECT_EQ(c.Box.DefaultButton, c.Default);
    }
}

// FakeBoxes hands out its queued answers in order. The first call defaults to No but gets Yes, so
// it returns true. The second defaults to Yes but gets No. The third gets None, which is a closed
// box, so it returns false even though its default is Yes.
TEST(MessageBoxTable, QuestionIsYesOnlyWhenYesWasChosen)
{
    test::FakeBoxes boxes;
    boxes.Answers = {BoxAnswer::Yes, BoxAnswer::No, BoxAnswer::None};
    EXPECT_TRUE(AskQuestion(boxes, "q", false));
    EXPECT_FALSE(AskQuestion(boxes, "q", true));
    EXPECT_FALSE(AskQuestion(boxes, "q", true));
    // ShowError uses no answer. After the three questions it is the fourth box shown, at index 3.
    ShowError(boxes, "First\r\n\r\nSecond");
    // ASSERT ends the test before Shown[3] is read if fewer boxes were recorded.
    ASSERT_EQ(boxes.Shown.size(), 4u);
    // Texts reach the front end as the program wrote them.
    EXPECT_EQ(boxes.Shown[3].Text, "First\r\n\r\nSecond");
}

// The cases show the rule: a full stop is added only when the last byte is above '.'. Letters,
// digits, '/', '?' and the UTF-8 bytes of Cyrillic get one. The characters '.', '!', ')' and '-'
// do not. An empty message stays empty.
TEST(MessageBoxTable, StandardErrorAppendsAFullStopAfterCodesAboveIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Access denied", "Access denied."},
        {"Disk full.", "Disk full."},
        {"Stop!", "Stop!"},
        {"Error (5)", "Error (5)"},
        {"a-", "a-"},
        {"path /", "path /."},
        {"I/O error 1117", "I/O error 1117."},
        {"Why?", "Why?."},
        {"Ошибка", "Ошибка."},
        {"", ""},
    };
    // One FakeBoxes is reused for every case, so back() is the box the current case just showed.
    test::FakeBoxes boxes;
    for (const auto& [message, shown] : cases) {
        ShowStandardError(boxes, message);
        EXPECT_EQ(boxes.Shown.back().Text, shown);
    }
}

TEST(MessageBoxTable, ErrorsAboutFilesNameThemOnTheNextLine)
{
    test::FakeBoxes boxes;
    ShowStandardError(boxes, "File access denied", "/m/t.mpg");
    EXPECT_EQ(boxes.Shown.back().Text, "File access denied.\r\n/m/t.mpg");

    // Each file says what became of it: kept with "?" for its picture, or left out.
    std::vector<FileFailure> failures{{"/m/a.vob", "File access denied", true},
                                      {"/m/b.vob", "The specified file was not found", false}};
    // All failures go into one StandardError box with the application title. Each failure is
    // written as "message.", then its path, then what became of the file. A blank line separates
    // one failure from the next.
    ShowFileFailures(boxes, failures);
    EXPECT_EQ(boxes.Shown.back().Kind, BoxKind::StandardError);
    EXPECT_EQ(boxes.Shown.back().Caption, ApplicationTitle);
    EXPECT_EQ(boxes.Shown.back().Text,
              "File access denied.\r\n/m/a.vob\r\n"
              "The file was added to the list with unknown picture properties and will be merged\r\n\r\n"
              "The specified file was not found.\r\n/m/b.vob\r\nThe file was not added to the list");

    // A long list is cut, so the box still fits on the screen; the rest are counted by what
    // became of them.
    for (int i = 0; i < 13; ++i)
        failures.push_back({"/m/" + std::to_string(i) + ".vob", "Read beyond end of file", i % 4 == 0});
    // FileFailuresBox builds the text without showing it. Of the 15 failures, the list ends at
    // /m/7.vob, which is the tenth. The rest are only counted, with the not-added count first and
    // the kept count after it.
    std::string text = FileFailuresBox(failures).Text;
    EXPECT_NE(text.find("/m/7.vob"), std::string::npos);
    EXPECT_EQ(text.find("/m/8.vob"), std::string::npos);
    // Of 8 ... 12, the 8 and the 12 were kept.
    EXPECT_TRUE(text.ends_with("/m/7.vob\r\nThe file was not added to the list\r\n\r\n"
                               "3 more files were not added to the list\r\n\r\n"
                               "2 more files were added to the list with unknown picture properties"))
        << text;
    // Only one failure is left past the listed ones. Its count of 1 is still written with "files".
    failures.resize(MostListedFailures + 1);
    text = FileFailuresBox(failures).Text;
    EXPECT_TRUE(text.ends_with("\r\n\r\n1 more files were added to the list with unknown picture properties"))
        << text;
}

TEST(AboutLines, FollowLanguageAndSettings)
{
    const LanguageGuard english(0);
    AboutLines lines = MakeAboutLines("1.1.3.7", 2031);
    EXPECT_EQ(lines.Caption, "About...");
    EXPECT_EQ(lines.Title, ApplicationTitle);
    EXPECT_EQ(lines.Version, "Version 1.1.3.7");
    EXPECT_EQ(lines.Copyright, std::string(Translated(TextId::CopyrightWords)) + " " + AuthorName + " 2031");
    EXPECT_EQ(lines.WebCaption, "Web:");
    EXPECT_EQ(lines.WebAddress, HomePageUrl);
    EXPECT_EQ(lines.EmailCaption, "E-mail:");
    EXPECT_EQ(WebLinkTarget(lines), HomePageUrl);
    EXPECT_EQ(EmailLinkTarget(lines), std::string("mailto:") + AuthorEmail);

    // A non-empty AboutPage is added to the home page URL after a '/'. Row 7 translates the
    // caption, while "Web:", "E-mail:" and "OK" stay as they are. An empty version gives an empty
    // line, not "Version ". The guard undoes both assignments.
    AboutPage = "splicora";
    LanguageIndex = 7;
    lines = MakeAboutLines("", 2031);
    EXPECT_EQ(lines.Caption, "О программе...");
    EXPECT_EQ(lines.Version, "");
    EXPECT_EQ(lines.OkButton, "OK");
    EXPECT_EQ(lines.WebCaption, "Web:");
    EXPECT_EQ(lines.EmailCaption, "E-mail:");
    EXPECT_EQ(WebLinkTarget(lines), std::string(HomePageUrl) + "/splicora");
}

} // namespace
} // namespace splicora
