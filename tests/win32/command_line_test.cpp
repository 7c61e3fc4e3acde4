// SPDX-License-Identifier: GPL-3.0-or-later
// How the program's command line is cut into paths.
#include "command_line.h"
#include "wide_text_win32.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace splicora
{
namespace
{

// A drive dragged on the program, or a batch file's "%~dp0", ends in a backslash before its quote.
TEST(CommandLine, QuotedFolderKeepsItsLastBackslash)
{
    EXPECT_EQ(win32::CommandLinePaths(L"splicora.exe \"D:\\\" \"C:\\my dir\\\" \"C:\\v\\a.vob\""),
              (std::vector<std::string>{"D:\\", "C:\\my dir\\", "C:\\v\\a.vob"}));
}

TEST(CommandLine, SplitAsTheRunTimeDoesButForAFoldersLastBackslash)
{
    const struct {
        const wchar_t* Line;
        std::vector<std::wstring> Arguments;
    } cases[] = {
        {L"p.exe \"D:\\\"", {L"D:\\"}},
        {L"p.exe \"C:\\dir\\\"", {L"C:\\dir\\"}},
        {L"p.exe \"C:\\my dir\\\"\t\"E:\\x.vob\"  ", {L"C:\\my dir\\", L"E:\\x.vob"}},
        {L"p.exe \"\\\\server\\share\\\"", {L"\\\\server\\share\\"}},
        // Written by the rules, a doubled backslash before the quote is one.
        {L"p.exe \"C:\\dir\\\\\"", {L"C:\\dir\\"}},
        // Pairs are halved; the lone last one is kept.
        {L"p.exe \"C:\\dir\\\\\\\"", {L"C:\\dir\\\\"}},
        // Elsewhere the usual rules hold.
        {L"p.exe C:\\dir\\ x", {L"C:\\dir\\", L"x"}},
        {L"p.exe \\\\server\\share\\a.vob", {L"\\\\server\\share\\a.vob"}},
        {L"p.exe \"a b\" c", {L"a b", L"c"}},
        {L"p.exe a\"b c\"d", {L"ab cd"}},
        {L"p.exe \"say \\\"hi\\\"!\"", {L"say \"hi\"!"}},
        // No path holds a quote: an escaped one before a blank is taken for a folder's end.
        {L"p.exe \"say \\\"hi\\\" now\"", {L"say \"hi\\", L"now"}},
        {L"p.exe a\\\\\\\"b", {L"a\\\"b"}},
        {L"p.exe a\\\\\"b c\"", {L"a\\b c"}},
        {L"p.exe \"\" x", {L"", L"x"}},
        {L"p.exe \"C:\\a b", {L"C:\\a b"}},
        {L"p.exe", {}},
        {L"p.exe   ", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> expected = {L"p.exe"};
        expected.insert(expected.end(), c.Arguments.begin(), c.Arguments.end());
        EXPECT_EQ(win32::SplitCommandLine(c.Line), expected) << win32::Narrow(c.Line);
    }
    // The program's own path: quoted, or up to the first blank; its backslashes are plain.
    EXPECT_EQ(win32::SplitCommandLine(L"\"C:\\Program Files\\p.exe\" x"),
              (std::vector<std::wstring>{L"C:\\Program Files\\p.exe", L"x"}));
    EXPECT_EQ(win32::SplitCommandLine(L"C:\\p\\p.exe\\\" x"),
              (std::vector<std::wstring>{L"C:\\p\\p.exe\\\"", L"x"}));
}

// Where no quote follows a lone backslash at an argument's end, the split is the system's own.
TEST(CommandLine, OtherwiseTheSystemsOwnSplit)
{
    for (const wchar_t* line : {L"\"C:\\Program Files\\p.exe\" \"C:\\v\\a b.vob\" sub\\x.VOB -x",
                                L"p.exe a\\\\\\\"b \"c d\"e \\\\server\\share \"C:\\dir\\\\\""}) {
        int count = 0;
        wchar_t** system = CommandLineToArgvW(line, &count);
        ASSERT_NE(system, nullptr);
        const std::vector<std::wstring> expected(system, system + count);
        LocalFree(system);
        EXPECT_EQ(win32::SplitCommandLine(line), expected) << win32::Narrow(line);
    }
}

} // namespace
} // namespace splicora
