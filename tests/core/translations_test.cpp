// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"
#include "translations.h"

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

// Restores the language in use, which the tests change.
class TranslationsTest : public ::testing::Test
{
protected:
    // Runs after each test, even one that failed part way, so the next test starts in language 0.
    void TearDown() override { LanguageIndex = 0; }
};

// Code points of a UTF-8 text; empty when it is not well-formed.
std::vector<char32_t> CodePoints(const std::string& Text)
{
    // Only the bit pattern of lead and continuation bytes is checked, so any text of single-byte
    // characters passes.
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < Text.size();) {
        const auto lead = static_cast<unsigned char>(Text[i]);
        // The lead byte sets the length: 0xxxxxxx is 1 byte, 110xxxxx 2, 1110xxxx 3 and 11110xxx
        // 4; a continuation byte or 0xF8 and above as a lead gives 0.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // A sequence cut short by the end of the text makes the whole text count as malformed.
        if (length == 0 || i + length > Text.size())
            return {};
        // 0x7F >> length keeps the lead's payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4.
        // For "é" (C3 A9), C3 & 1F gives 0x03, then (0x03 << 6) | (A9 & 3F) gives 0xE9.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(Text[i + k]);
            if ((next & 0xC0) != 0x80)
                return {};
            point = (point << 6) | (next & 0x3F);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

// Every text in every language: not missing, UTF-8, accents precomposed.
TEST_F(TranslationsTest, EveryTextIsWellFormedAndPrecomposed)
{
    // Every language row is crossed with every TextId, so a text missing from any one row fails
    // here.
    for (int language = 0; language < LanguageCount; ++language) {
        LanguageIndex = static_cast<std::uint8_t>(language);
        for (int id = 0; id < static_cast<int>(TextId::Count); ++id) {
            SCOPED_TRACE(testing::Message() << "language " << language << " text " << id);
            const char* text = Translated(static_cast<TextId>(id));
            ASSERT_NE(text, nullptr);
            const auto points = CodePoints(text);
            // Empty points means the text is empty or is not well-formed UTF-8; CodePoints cannot
            // tell the two apart.
            ASSERT_FALSE(points.empty());
            for (const char32_t point : points) {
                // Combining diacritical marks would mean a decomposed accent.
                EXPECT_FALSE(point >= 0x300 && point <= 0x36F);
            }
        }
    }
}

TEST_F(TranslationsTest, DvdTextsFollowTheLanguageInUse)
{
    // Row 2 holds the German texts.
    LanguageIndex = 2;
    EXPECT_STREQ(Translated(TextId::DvdWindowCaption), "DVD-Titel");
    LanguageIndex = 0;
    EXPECT_STREQ(Translated(TextId::CancelButton), "Cancel");
}

TEST_F(TranslationsTest, TextsInTheirLanguagesPlaces)
{
    const struct {
        int Language;
        TextId Id;
        const char* Text;
    } cases[] = {
        {0, TextId::ErrorCaption, "Error"},
        {1, TextId::WarningCaption, "Varov\u00E1n\u00ED"},
        {2, TextId::AboutCaption, "\u00DCber das Programm"},
        {2, TextId::EmailCaption, "E-Mail"},
        {3, TextId::InformationCaption, "Informaci\u00F3n"},
        {3, TextId::FreewareLine, "This program is freeware"}, // Spanish keeps the English line
        {4, TextId::ErrorCaption, "Erro"},                     // Portuguese is language 4, French 5
        {4, TextId::QuestionCaption, "Confirma\u00E7\u00E3o"},
        {4, TextId::FreewareLine, "This program is freeware"},
        {5, TextId::ErrorCaption, "Erreur"},
        {5, TextId::FreewareLine, "Ce programme est un freeware"},
        {6, TextId::FreewareLine, "Questo programma \u00E8 freeware"},
        {7, TextId::AboutCaption, "\u041E \u043F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u0435"},
        {7, TextId::FreewareLine,
         "\u041F\u0440\u043E\u0433\u0440\u0430\u043C\u043C\u0430 "
         "\u0440\u0430\u0441\u043F\u0440\u043E\u0441\u0442\u0440\u0430\u043D\u044F\u0435\u0442\u0441\u044F "
         "\u043A\u0430\u043A freeware"},
        {7, TextId::WebCaption, "Web"},
        {7, TextId::OkButton, "OK"},
    };
    for (const auto& c : cases) {
        LanguageIndex = static_cast<std::uint8_t>(c.Language);
        // The std::string copy makes EXPECT_EQ compare contents rather than pointers.
        EXPECT_EQ(std::string(Translated(c.Id)), c.Text)
            << "language " << c.Language << " text " << static_cast<int>(c.Id);
    }

    for (int language = 0; language < LanguageCount; ++language) {
        LanguageIndex = static_cast<std::uint8_t>(language);
        // This text is the same in every row.
        EXPECT_EQ(std::string(Translated(TextId::CopyrightWords)), "Copyright \u00A9")
            << "language " << language;
    }
}

TEST_F(TranslationsTest, TranslatedFollowsTheLanguageInUse)
{
    EXPECT_STREQ(Translated(TextId::WarningCaption), "Warning");
    LanguageIndex = 7;
    EXPECT_STREQ(Translated(TextId::OkButton), "OK");
    EXPECT_STREQ(Translated(TextId::ErrorCaption), "\u041E\u0448\u0438\u0431\u043A\u0430");
    LanguageIndex = 200; // no such language: English rather than a read past the table
    EXPECT_STREQ(Translated(TextId::ErrorCaption), "Error");
}

TEST_F(TranslationsTest, LanguageRowForUsesThePrimaryLanguageOnly)
{
    const struct {
        std::uint16_t LangId;
        int Row;
    } cases[] = {
        {0x0405, 1},  {0x0407, 2},  {0x0C07, 2},  {0x040A, 3},  {0x080A, 3},  {0x0C0A, 3},
        {0x0416, 4},  {0x0816, 4},  {0x040C, 5},  {0x0C0C, 5},  {0x0410, 6},  {0x0419, 7},
        {0x0409, -1}, {0x0809, -1}, {0x041B, -1}, {0x0415, -1}, {0x0422, -1}, {0x0000, -1},
    };
    // A LANGID keeps its primary language in the low 10 bits, so 0x0407 and 0x0C07 both come to
    // row 2; English (0x09) and languages without a table, such as Slovak and Polish, give -1.
    for (const auto& c : cases)
        EXPECT_EQ(LanguageRowFor(c.LangId), c.Row) << std::hex << c.LangId;
}

TEST_F(TranslationsTest, DetectLanguageFromTheLocaleEnvironment)
{
    if (test::IsWindows())
        GTEST_SKIP() << "the system language does not come from the environment here";
    // Marks cases where DetectLanguage must leave LanguageIndex as it found it.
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
        // LC_ALL and LC_MESSAGES are set to empty rather than removed. As the next test shows, an
        // empty value is passed over, so LANG alone decides each case.
        const test::ScopedEnvironment locale({{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", c.Lang}});
        // Cases that expect a row start from 0, so passing needs DetectLanguage to set that row
        // itself.
        LanguageIndex = c.Row == unchanged ? before : 0;
        DetectLanguage();
        EXPECT_EQ(LanguageIndex, c.Row == unchanged ? before : c.Row) << "LANG=" << c.Lang;
    }
}

TEST_F(TranslationsTest, DetectLanguagePrecedenceLcAllThenLcMessagesThenLang)
{
    if (test::IsWindows())
        GTEST_SKIP() << "the system language does not come from the environment here";
    {
        // All three are set to different languages, so only LC_ALL's Russian, row 7, can give the
        // result.
        const test::ScopedEnvironment locale(
            {{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "fr_FR"}});
        DetectLanguage();
        EXPECT_EQ(LanguageIndex, 7);
    }
    {
        // LC_ALL is empty and is passed over, so LC_MESSAGES' German wins over LANG's French.
        const test::ScopedEnvironment locale(
            {{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE.UTF-8"}, {"LANG", "fr_FR"}});
        DetectLanguage();
        EXPECT_EQ(LanguageIndex, 2);
    }
    {
        // English in LC_ALL wins over French in LANG, and English has no row of its own.
        const test::ScopedEnvironment locale(
            {{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", ""}, {"LANG", "fr_FR"}});
        // Starting from 0, the check only fails if French from LANG, or some other row, is taken.
        LanguageIndex = 0;
        DetectLanguage();
        EXPECT_EQ(LanguageIndex, 0);
    }
}

} // namespace
} // namespace splicora
