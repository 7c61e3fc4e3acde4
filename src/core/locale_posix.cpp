// SPDX-License-Identifier: GPL-3.0-or-later
// Language, separators and clock from the POSIX locale environment.
#include "platform.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <langinfo.h>
#include <locale.h>
#include <string_view>

namespace splicora::platform
{

namespace
{

// A locale object for one category as the environment sets it now, freed on every path out.
class EnvironmentLocale
{
public:
    explicit EnvironmentLocale(int CategoryMask) : locale(newlocale(CategoryMask, "", locale_t{})) {}
    ~EnvironmentLocale()
    {
        if (locale != locale_t{})
            freelocale(locale);
    }
    EnvironmentLocale(const EnvironmentLocale&) = delete;
    EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;

    // The item's text, or empty when the environment names a locale that is not installed.
    std::string_view Info(nl_item Item) const
    {
        if (locale == locale_t{})
            return {};
        const char* text = nl_langinfo_l(Item, locale);
        return text ? std::string_view(text) : std::string_view();
    }

private:
    locale_t locale;
};

std::string_view FirstSetVariable(std::initializer_list<const char*> Names)
{
    for (const char* name : Names) {
        const char* value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return {};
}

// Windows primary language numbers of the languages Splicora knows; others get 0 (neutral).
std::uint16_t PrimaryLanguageOf(std::string_view Code)
{
    struct Language {
        std::string_view Code;
        std::uint16_t Primary;
    };
    static constexpr Language Languages[] = {
        {"cs", 0x05}, {"de", 0x07}, {"en", 0x09}, {"es", 0x0A}, {"fr", 0x0C}, {"it", 0x10},
        {"pl", 0x15}, {"pt", 0x16}, {"ru", 0x19}, {"sk", 0x1B}, {"uk", 0x22},
    };
    for (const auto& language : Languages) {
        if (language.Code == Code)
            return language.Primary;
    }
    return 0;
}

// The conversion letter of a strftime directive starting at Text[Pos] == '%', skipping flags,
// width and the E/O modifiers; Pos is moved past the directive.
char DirectiveLetter(std::string_view Text, std::size_t& Pos)
{
    ++Pos;
    while (Pos < Text.size() && Text[Pos] != '\0' &&
           (std::strchr("_-0^#EO", Text[Pos]) || std::isdigit(static_cast<unsigned char>(Text[Pos]))))
        ++Pos;
    return Pos < Text.size() ? Text[Pos++] : '\0';
}

// Characters of a UTF-8 text: every byte that does not continue a sequence starts one.
std::size_t CharacterCount(std::string_view Text)
{
    std::size_t count = 0;
    for (const char c : Text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    }
    return count;
}

// The text between the hour and the minute of a time format such as "%H:%M:%S" or "%H.%M.%S".
std::string SeparatorOfTimeFormat(std::string_view Format)
{
    std::size_t pos = 0;
    while (pos < Format.size()) {
        if (Format[pos] != '%') {
            ++pos;
            continue;
        }
        const char letter = DirectiveLetter(Format, pos);
        if (letter == 'T' || letter == 'R' || letter == 'r')
            return ":";
        if (letter == 'H' || letter == 'I' || letter == 'k' || letter == 'l') {
            const std::size_t end = Format.find('%', pos);
            const std::string_view between =
                Format.substr(pos, end == std::string_view::npos ? 0 : end - pos);
            // One character is a separator; anything longer is a word ("%Hh%Mmin" and the like).
            return CharacterCount(between) == 1 ? std::string(between) : ":";
        }
    }
    return ":";
}

} // namespace

std::uint16_t SystemDefaultLangID()
{
    // The language messages are shown in: "pt_BR.UTF-8" -> "pt"; "C" and "POSIX" know no language.
    const std::string_view name = FirstSetVariable({"LC_ALL", "LC_MESSAGES", "LANG"});
    std::string code(name.substr(0, name.find_first_of("_.@")));
    for (auto& c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return PrimaryLanguageOf(code);
}

std::string DecimalSeparator()
{
    const EnvironmentLocale locale(LC_NUMERIC_MASK);
    const std::string_view radix = locale.Info(RADIXCHAR);
    return radix.empty() ? "." : std::string(radix);
}

std::string TimeSeparator()
{
    const EnvironmentLocale locale(LC_TIME_MASK);
    return SeparatorOfTimeFormat(locale.Info(T_FMT));
}

double LocalNow()
{
    // Days since 1899-12-30 in local time, the fraction being the time of day. The UTC offset of
    // the moment is added to the epoch count, so differences across midnight stay exact.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const double seconds = static_cast<double>(now.tv_sec + local.tm_gmtoff) + now.tv_nsec / 1e9;
    constexpr double UnixEpochInDays = 25569.0;
    return UnixEpochInDays + seconds / 86400.0;
}

} // namespace splicora::platform
