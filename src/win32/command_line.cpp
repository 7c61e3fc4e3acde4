// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include "command_line_paths.h"
#include "wide_text_win32.h"

namespace splicora::win32
{

namespace
{

// Only spaces and tabs separate arguments.
bool IsBlank(wchar_t Character)
{
    return Character == L' ' || Character == L'\t';
}

} // namespace

std::vector<std::wstring> SplitCommandLine(const wchar_t* CommandLine)
{
    std::vector<std::wstring> arguments;
    // With a null command line, the result is a single empty program path.
    const std::wstring line = CommandLine ? CommandLine : L"";
    std::size_t i = 0;

    // The program's own path: up to the next quote when it starts with one, else up to the first
    // blank; a backslash is a plain character there.
    std::wstring program;
    if (!line.empty() && line[0] == L'"') {
        const std::size_t end = line.find(L'"', 1);
        program = line.substr(1, end == std::wstring::npos ? std::wstring::npos : end - 1);
        // An unclosed quote takes the whole rest of the line. After a closing quote, any text that
        // follows starts the next argument, so "a"b gives program a and argument b.
        i = end == std::wstring::npos ? line.size() : end + 1;
    } else {
        while (i < line.size() && !IsBlank(line[i]))
            program += line[i++];
    }
    arguments.push_back(program);

    for (;;) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i >= line.size())
            return arguments;
        std::wstring argument;
        bool quoted = false;
        while (i < line.size() && (quoted || !IsBlank(line[i]))) {
            if (line[i] == L'\\') {
                std::size_t run = 0;
                for (; i < line.size() && line[i] == L'\\'; ++i)
                    ++run;
                if (i >= line.size() || line[i] != L'"') {
                    argument.append(run, L'\\');
                    continue;
                }
                const bool quoteEndsArgument = quoted && (i + 1 >= line.size() || IsBlank(line[i + 1]));
                if (run % 2 == 1 && quoteEndsArgument) {
                    // A folder's path ending in its separator, not an escaped quote.
                    argument.append(run / 2 + 1, L'\\');
                    quoted = false;
                    ++i;
                    continue;
                }
                // With an even run, half the backslashes are kept and the quote then toggles
                // quoting below. With an odd run, three backslashes and a quote give one backslash
                // plus a literal quote.
                argument.append(run / 2, L'\\');
                if (run % 2 == 1) {
                    argument += L'"';
                    ++i;
                    continue;
                }
            }
            if (line[i] == L'"')
                quoted = !quoted;
            else
                argument += line[i];
            ++i;
        }
        arguments.push_back(argument);
    }
}

// The program's own path is dropped, and each remaining argument is narrowed from wide text before
// being turned into a full path.
std::vector<std::string> CommandLinePaths(const wchar_t* CommandLine)
{
    const std::vector<std::wstring> arguments = SplitCommandLine(CommandLine);
    std::vector<std::string> given;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        given.push_back(Narrow(arguments[i]));
    return splicora::CommandLinePaths(given);
}

} // namespace splicora::win32
