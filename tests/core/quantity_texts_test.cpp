// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"
#include "quantity_texts.h"
#include "test_support.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace splicora
{
namespace
{

// Replaces every '.' or ':' of an expected text by the separator the locale gives now.
std::string WithSeparator(std::string Text, char Placeholder, const std::string& Separator)
{
    for (std::size_t at = Text.find(Placeholder); at != std::string::npos;
         at = Text.find(Placeholder, at + Separator.size()))
        Text.replace(at, 1, Separator);
    return Text;
}

TEST(FormatByteSize, UnitChosenByMagnitudeRoundedHalfAwayFromZero)
{
    const struct {
        std::int64_t Count;
        const char* Text;
    } cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 kB"},
        {1280, "1.3 kB"}, // 1.25: an exact binary half, away from zero
        {1536, "1.5 kB"},
        {1048575, "1024.0 kB"}, // unit chosen before rounding
        {1048576, "1.00 MB"},
        {1179648, "1.13 MB"}, // 1.125
        {1073741823, "1024.00 MB"},
        {1073741824, "1.000 GB"},
        {1073741824LL + 67108864, "1.063 GB"}, // 1.0625
        {1099511627776LL, "1.0000 TB"},
        {1099511627776LL + 34359738368LL, "1.0313 TB"}, // 1.03125
        {1125899906842624LL, "1024.0000 TB"},           // no larger unit
        {-1, "-1 B"},
        {-1280, "-1.3 kB"},
        {-1536, "-1.5 kB"},
        {-1179648, "-1.13 MB"},
        {INT64_MAX, "8388608.0000 TB"},
        {INT64_MIN, "-8388608.0000 TB"},
    };
    const std::string separator = platform::DecimalSeparator();
    for (const auto& c : cases)
        EXPECT_EQ(FormatByteSize(c.Count), WithSeparator(c.Text, '.', separator)) << "count " << c.Count;
}

TEST(FormatByteSize, DecimalSeparatorFollowsTheLocaleAtEachCall)
{
    if (test::IsWindows())
        GTEST_SKIP() << "the locale does not come from the environment here";
    {
        const test::ScopedEnvironment german({{"LC_ALL", "de_DE.UTF-8"}});
        EXPECT_EQ(FormatByteSize(1536), "1,5 kB");
    }
    {
        // LANG counts when LC_ALL and LC_NUMERIC are empty.
        const test::ScopedEnvironment french({{"LC_ALL", ""}, {"LC_NUMERIC", ""}, {"LANG", "fr_FR.UTF-8"}});
        EXPECT_EQ(FormatByteSize(1073741824), "1,000 GB");
        EXPECT_EQ(FormatByteSize(1023), "1023 B");
    }
    {
        const test::ScopedEnvironment missing({{"LC_ALL", "xx_YY.UTF-8"}});
        EXPECT_EQ(FormatByteSize(1536), "1.5 kB");
    }
    const test::ScopedEnvironment plain({{"LC_ALL", "C.UTF-8"}});
    EXPECT_EQ(FormatByteSize(1536), "1.5 kB");
}

TEST(ZeroPad, PadsToWidthAndNeverCuts)
{
    EXPECT_EQ(ZeroPad(0, 2), "00");
    EXPECT_EQ(ZeroPad(7, 2), "07");
    EXPECT_EQ(ZeroPad(42, 2), "42");
    EXPECT_EQ(ZeroPad(123, 2), "123");
    EXPECT_EQ(ZeroPad(5, 0), "5");
}

TEST(FormatElapsedTime, WholeSecondsEitherOrderHoursUnbounded)
{
    const struct {
        double Seconds;
        const char* Text;
    } cases[] = {
        {0, "00:00:00"},    {0.999, "00:00:00"}, {59.999, "00:00:59"}, {61, "00:01:01"},
        {3599, "00:59:59"}, {3600, "01:00:00"},  {90000, "25:00:00"},  {360000, "100:00:00"},
    };
    const std::string separator = platform::TimeSeparator();
    // A date of today's order, so the milliseconds are taken from large values as the clock gives them.
    const LocalDays start = 46000.75;
    for (const auto& c : cases) {
        const LocalDays end = start + c.Seconds / 86400.0;
        const std::string expected = WithSeparator(c.Text, ':', separator);
        EXPECT_EQ(FormatElapsedTime(start, end), expected) << c.Seconds << " s";
        EXPECT_EQ(FormatElapsedTime(end, start), expected) << c.Seconds << " s, swapped";
    }
}

// Compiles a locale that defines only LC_TIME, with the given time format, into Folder/Name.
bool CompileTimeLocale(const test::TempDir& Folder, const std::string& Name, const std::string& TimeFormat)
{
    const std::string source = Folder.File(Name + ".src");
    const std::string text =
        "LC_TIME\n"
        "abday \"Sun\";\"Mon\";\"Tue\";\"Wed\";\"Thu\";\"Fri\";\"Sat\"\n"
        "day \"Sunday\";\"Monday\";\"Tuesday\";\"Wednesday\";\"Thursday\";\"Friday\";\"Saturday\"\n"
        "abmon "
        "\"Jan\";\"Feb\";\"Mar\";\"Apr\";\"May\";\"Jun\";\"Jul\";\"Aug\";\"Sep\";\"Oct\";\"Nov\";\"Dec\"\n"
        "mon \"January\";\"February\";\"March\";\"April\";\"May\";\"June\";\"July\";\"August\";"
        "\"September\";\"October\";\"November\";\"December\"\n"
        "am_pm \"AM\";\"PM\"\n"
        "d_t_fmt \"%a %d %b %Y " +
        TimeFormat +
        "\"\n"
        "d_fmt \"%d/%m/%Y\"\n"
        "t_fmt \"" +
        TimeFormat +
        "\"\n"
        "t_fmt_ampm \"\"\n"
        "END LC_TIME\n";
    test::WriteBytes(source, test::Bytes(text.begin(), text.end()));
    // -c: the other categories are missing on purpose, which localedef reports with a non-zero status.
    const std::string command =
        "localedef -c -f ANSI_X3.4-1968 -i \"" + source + "\" \"" + Folder.File(Name) + "\" >/dev/null 2>&1";
    (void)std::system(command.c_str());
    return std::filesystem::exists(test::ToPath(Folder.File(Name + "/LC_TIME")));
}

TEST(FormatElapsedTime, TimeSeparatorFollowsTheLocale)
{
    if (test::IsWindows())
        GTEST_SKIP() << "the locale does not come from the environment here";
    const LocalDays start = 46000.0;
    const LocalDays end = start + 3723.0 / 86400.0;

    // The installed locales all write "%T" or "%H:%M:%S"; locales compiled here show other forms.
    test::TempDir locales;
    const struct {
        const char* Name;
        const char* TimeFormat;
        const char* Text;
    } cases[] = {
        {"xx_DOT", "%H.%M.%S", "01.02.03"},
        {"xx_HOUR", "%-k.%M.%S", "01.02.03"},
        {"xx_NONE", "%H%M%S", "01:02:03"}, // no separator shown: the colon
        {"xx_WORD", "%H h %M min", "01:02:03"},
    };
    for (const auto& c : cases) {
        if (!CompileTimeLocale(locales, c.Name, c.TimeFormat))
            GTEST_SKIP() << "localedef cannot compile a locale here";
        const test::ScopedEnvironment compiled(
            {{"LOCPATH", test::PathText(locales.Path()).c_str()}, {"LC_ALL", c.Name}});
        EXPECT_EQ(FormatElapsedTime(start, end), c.Text) << c.TimeFormat;
    }
    for (const char* installed : {"de_DE.UTF-8", "C.UTF-8"}) {
        const test::ScopedEnvironment locale({{"LC_ALL", installed}});
        EXPECT_EQ(FormatElapsedTime(start, end), "01:02:03") << installed;
    }
}

TEST(LocalNow, DaysSince1899InLocalTime)
{
    using namespace std::chrono;
    const double utcDays =
        25569.0 + duration<double>(system_clock::now().time_since_epoch()).count() / 86400.0;
    // Local time is at most 14 hours away from UTC; a unit or epoch mistake lands far off.
    EXPECT_NEAR(platform::LocalNow(), utcDays, 14.0 / 24.0 + 1.0 / 86400.0);
}

} // namespace
} // namespace splicora
