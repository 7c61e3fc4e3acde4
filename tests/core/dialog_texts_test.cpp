// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_texts.h"
#include "test_support.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace splicora
{
namespace
{

// Restores the row in use, which the tests change.
class DialogTextsTest : public ::testing::Test
{
protected:
    // LanguageIndex is global state shared by every test here. Putting it back to row 0 keeps one
    // test's row from leaking into the next.
    void TearDown() override { LanguageIndex = 0; }
};

// Code points of a UTF-8 text; empty when it is not well-formed.
std::vector<char32_t> CodePoints(const std::string& Text)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < Text.size();) {
        const auto lead = static_cast<unsigned char>(Text[i]);
        // The sequence length comes from the lead byte's high bits. For example, 0xC3 >> 5 is 0x6,
        // giving 2; 0xE2 >> 4 is 0xE, giving 3; 0xF0 >> 3 is 0x1E, giving 4. A continuation byte
        // used as a lead gives 0.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // This rejects an unknown lead byte, or a sequence that would run past the end of the
        // text.
        if (length == 0 || i + length > Text.size())
            return {};
        // The mask keeps only the lead byte's payload bits: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For "é" (C3 A9), 0xC3 & 0x1F is 0x03, and (0x03 << 6) | (0xA9 & 0x3F)
        // gives 0xE9.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(Text[i + k]);
            // Every byte after the lead must have the form 10xxxxxx.
            if ((next & 0xC0) != 0x80)
                return {};
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// The table name, row and column go into each failure message, so a failing text can be found in
// its table.
void ExpectWellFormedAndPrecomposed(const char* Text, const char* Table, int Row, int Column)
{
    // A row one text short leaves a null behind it.
    ASSERT_NE(Text, nullptr) << Table << " row " << Row << " column " << Column;
    const auto points = CodePoints(Text);
    // An empty text also yields no code points, so it fails here along with malformed UTF-8.
    ASSERT_FALSE(points.empty()) << Table << " row " << Row << " column " << Column;
    for (const char32_t point : points) {
        // Combining diacritical marks would mean a decomposed accent.
        EXPECT_FALSE(point >= 0x300 && point <= 0x36F) << Table << " row " << Row << " column " << Column;
    }
}

// Every row is checked, up to each table's slot count, in both the dialog table and the DVD table.
TEST_F(DialogTextsTest, EveryTextIsWellFormedAndPrecomposed)
{
    for (int row = 0; row < LanguageCount; ++row) {
        for (int column = 0; column < DialogTextSlots; ++column)
            ExpectWellFormedAndPrecomposed(DialogTexts[row][column], "dialog", row, column);
        for (int column = 0; column < DvdTextSlots; ++column)
            ExpectWellFormedAndPrecomposed(DvdTexts[row][column], "DVD", row, column);
    }
}

TEST_F(DialogTextsTest, DvdTextsFollowTheLanguageInUse)
{
    // The test switches to row 2 and then back to 0, so DvdText must follow LanguageIndex in both
    // directions rather than keep its first result.
    LanguageIndex = 2;
    EXPECT_STREQ(DvdText(dvWindowCaption), "DVD-Titelsätze");
    LanguageIndex = 0;
    EXPECT_STREQ(DvdText(dvCancel), "Cancel");
}

TEST_F(DialogTextsTest, RowsAndColumnsInTheirPlaces)
{
    const struct {
        int Row;
        DialogSlot Column;
        const char* Text;
    } cases[] = {
        {0, dtErrorCaption, "Error"},
        {1, dtWarningCaption, "Varov\u00E1n\u00ED"},
        {2, dtAboutCaption, "\u00DCber das Programm"},
        {2, dtEmail, "E-Mail"},
        {3, dtInformationCaption, "Informaci\u00F3n"},
        {3, dtFreeware, "This program is freeware"}, // Spanish keeps the English line
        {4, dtErrorCaption, "Erro"},                 // Portuguese is row 4, French row 5
        {4, dtQuestionCaption, "Confirma\u00E7\u00E3o"},
        {4, dtFreeware, "This program is freeware"},
        {5, dtErrorCaption, "Erreur"},
        {5, dtFreeware, "Ce programme est un freeware"},
        {6, dtFreeware, "Questo programma \u00E8 freeware"},
        {7, dtAboutCaption, "\u041E \u043F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u0435"},
        {7, dtFreeware,
         "\u041F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u0430 "
         "\u0440\u0430\u0441\u043F\u0440\u043E\u0441\u0442\u0440\u0430\u043D\u044F\u0435\u0442\u0441\u044F "
         "\u043A\u0430\u043A freeware"},
        {7, dtWeb, "Web"},
        {7, dtOk, "OK"},
    };
    // Reading DialogTexts directly checks where each text sits, independent of LanguageIndex.
    for (const auto& c : cases)
        EXPECT_EQ(std::string(DialogTexts[c.Row][c.Column]), c.Text)
            << "row " << c.Row << " column " << c.Column;

    for (int row = 0; row < LanguageCount; ++row)
        EXPECT_EQ(std::string(DialogTexts[row][dtCopyright]), "Copyright \u00A9") << "row " << row;
}

TEST_F(DialogTextsTest, DialogTextFollowsTheRowInUse)
{
    // With row 0 in use, the English texts are expected.
    EXPECT_STREQ(DialogText(dtWarningCaption), "Warning");
    LanguageIndex = 7;
    EXPECT_STREQ(DialogText(dtOk), "OK");
    EXPECT_STREQ(DialogText(dtErrorCaption), "\u041E\u0448\u0438\u0431\u043A\u0430");
    LanguageIndex = 200; // no such row: English rather than a read past the table
    EXPECT_STREQ(DialogText(dtErrorCaption), "Error");
}

TEST_F(DialogTextsTest, LanguageRowForUsesThePrimaryLanguageOnly)
{
    // Each identifier is paired with the row it must give, or -1 where no row matches.
    const struct {
        std::uint16_t LangId;
        int Row;
    } cases[] = {
        {0x0405, 1},  {0x0407, 2},  {0x0C07, 2},  {0x040A, 3},  {0x080A, 3},  {0x0C0A, 3},
        {0x0416, 4},  {0x0816, 4},  {0x040C, 5},  {0x0C0C, 5},  {0x0410, 6},  {0x0419, 7},
        {0x0409, -1}, {0x0809, -1}, {0x041B, -1}, {0x0415, -1}, {0x0422, -1}, {0x0000, -1},
    };
    // Identifiers that share their low byte, such as 0x0407 and 0x0C07, or 0x040A, 0x080A and
    // 0x0C0A, must land on the same row.
    for (const auto& c : cases)
        EXPECT_EQ(LanguageRowFor(c.LangId), c.Row) << std::hex << c.LangId;
}

TEST_F(DialogTextsTest, DetectLanguageFromTheLocaleEnvironment)
{
    // On Windows the language does not come from these variables, so the cases could not hold
    // there.
    if (test::IsWindows())
        GTEST_SKIP() << "the system language does not come from the environment here";
    // This marks locales that must leave LanguageIndex as it was.
    const int unchanged = -1;
    const struct {
        const char* Lang;
        int Row;
    } cases[] = {
        {"cs_CZ.UTF-8", 1},     {"de_DE.UTF-8", 2},
        {"de_AT", 2},           {"es_MX.UTF-8", 3},
        {"pt_BR.UTF-8", 4},     {"pt_PT", 4},
        {"fr_CA.UTF-8", 5},     {"it_IT@euro", 6},
        {"ru_RU.UTF-8", 7},     {"en_US.UTF-8", unchanged},
        {"sk_SK", unchanged},   {"pl_PL.UTF-8", unchanged},
        {"uk_UA", unchanged},   {"C", unchanged},
        {"C.UTF-8", unchanged}, {"", unchanged},
    };
    // A row other than English first, so "unchanged" cannot pass by being reset to 0.
    const std::uint8_t before = 6;
    for (const auto& c : cases) {
        // LC_ALL and LC_MESSAGES are set to empty strings, so LANG is the only variable that can
        // decide the row.
        const test::ScopedEnvironment locale({{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", c.Lang}});
        // For a supported locale, the test starts from row 0, so the expected row has to be
        // written by DetectLanguage.
        LanguageIndex = c.Row == unchanged ? before : 0;
        DetectLanguage();
        EXPECT_EQ(LanguageIndex, c.Row == unchanged ? before : c.Row) << "LANG=" << c.Lang;
    }
}

TEST_F(DialogTextsTest, DetectLanguagePrecedenceLcAllThenLcMessagesThenLang)
{
    if (test::IsWindows())
        GTEST_SKIP() << "the system language does not come from the environment here";
    {
        // All three variables are set; LC_ALL's Russian must win, giving row 7.
        const test::ScopedEnvironment locale(
            {{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "fr_FR"}});
        DetectLanguage();
        EXPECT_EQ(LanguageIndex, 7);
    }
    {
        // An empty LC_ALL counts as absent, so LC_MESSAGES's German decides, giving row 2.
        const test::ScopedEnvironment locale(
            {{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "fr_FR"}});
        DetectLanguage();
        EXPECT_EQ(LanguageIndex, 2);
    }
    {
        // English in LC_ALL wins over French in LANG, and English has no row of its own.
        const test::ScopedEnvironment locale(
            {{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", ""}, {"LANG", "fr_FR"}});
        // The row is preset to 0, so a result of 0 shows that the search stopped at LC_ALL.
        // Falling through to LANG would have given French, row 5.
        LanguageIndex = 0;
        DetectLanguage();
        EXPECT_EQ(LanguageIndex, 0);
    }
}

TEST(StandardErrorText, FullStopAfterACharacterAboveTheFullStop)
{
    // A full stop is added when the last byte's code is above '.' (0x2E). The codes '!' 0x21, ')'
    // 0x29, '-' 0x2D and '\n' 0x0A are below it, so they get none. '?' 0x3F and '/' 0x2F are above
    // it. The last byte of "é" is 0xA9, which is also above.
    const struct {
        const char* Message;
        const char* Text;
    } cases[] = {
        {"", ""},
        {"Disk full", "Disk full."},
        {"Done.", "Done."},
        {"Why?", "Why?."}, // '?' is above '.'
        {"Stop!", "Stop!"},
        {"I/O error (5)", "I/O error (5)"},
        {"path/", "path/."}, // '/' is the first code above '.'
        {"a-", "a-"},
        {"line\r\n", "line\r\n"},
        {"Chyba \u00E9", "Chyba \u00E9."}, // a non-ASCII last character
    };
    for (const auto& c : cases)
        EXPECT_EQ(StandardErrorText(c.Message), c.Text) << c.Message;
}

} // namespace
} // namespace splicora
