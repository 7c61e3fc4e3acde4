// SPDX-License-Identifier: GPL-3.0-or-later
#include "front_fakes.h"

#include <cctype>
#include <utility>

namespace splicora::test
{

BoxAnswer FakeBoxes::ShowBox(const MessageBoxData& Box)
{
    // The box is recorded, and WhenShown is called, before any answer is taken, so a test sees the
    // state while the box is up.
    Shown.push_back(Box);
    if (WhenShown)
        WhenShown(Box);
    if (Answers.empty())
        return Box.Buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::No;
    const BoxAnswer answer = Answers.front();
    Answers.pop_front();
    return answer;
}

std::vector<MessageBoxData> FakeBoxes::Take()
{
    // Returns the boxes recorded so far and empties the list, so the next Take only returns boxes
    // shown after this one.
    return std::exchange(Shown, {});
}

std::optional<std::vector<bool>> FakeDvdTitles::ChooseTitles(const DvdWindowRows& Rows)
{
    // The rows are recorded as they were given. Check still runs on a copy even when Cancels makes
    // the result nullopt.
    ShownWindows.push_back(Rows);
    std::vector<bool> checked = Rows.Checked;
    if (Check)
        Check(checked);
    if (Cancels)
        return std::nullopt;
    return checked;
}

std::vector<std::string> FakeDialogs::Next(Kind DialogKind, const FileDialogSettings& Settings)
{
    // The dialog is recorded even when no answer is queued; an empty queue counts as a cancelled
    // dialog.
    ShownDialogs.push_back({DialogKind, Settings});
    if (Answers.empty())
        return {};
    std::vector<std::string> answer = Answers.front();
    Answers.pop_front();
    return answer;
}

std::optional<std::vector<std::string>> FakeDialogs::ChooseFiles(const FileDialogSettings& Settings)
{
    std::vector<std::string> answer = Next(Kind::Open, Settings);
    if (answer.empty())
        return std::nullopt;
    return answer;
}

std::optional<std::string> FakeDialogs::ChooseSaveFile(const FileDialogSettings& Settings)
{
    // A save dialog returns only the first path of its answer.
    const auto answer = Next(Kind::Save, Settings);
    if (answer.empty())
        return std::nullopt;
    return answer.front();
}

std::optional<std::string> FakeDialogs::ChooseFolder()
{
    const auto answer = Next(Kind::Folder, {});
    if (answer.empty())
        return std::nullopt;
    return answer.front();
}

int FakeCollation::Compare(const std::string& A, const std::string& B)
{
    const auto digit = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < A.size() && j < B.size()) {
        if (digit(A[i]) && digit(B[j])) {
            std::size_t endA = i;
            std::size_t endB = j;
            while (endA < A.size() && digit(A[endA]))
                ++endA;
            while (endB < B.size() && digit(B[endB]))
                ++endB;
            // A run of digits is compared by the value of at most its first 18 digits, which
            // always fits in unsigned long long. For example, "a2" comes before "a10" because 2 <
            // 10, and "01" equals "1".
            const unsigned long long a = std::stoull(A.substr(i, std::min<std::size_t>(endA - i, 18)));
            const unsigned long long b = std::stoull(B.substr(j, std::min<std::size_t>(endB - j, 18)));
            if (a != b)
                return a < b ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        const int a = std::tolower(static_cast<unsigned char>(A[i]));
        const int b = std::tolower(static_cast<unsigned char>(B[j]));
        if (a != b)
            return a < b ? -1 : 1;
        ++i;
        ++j;
    }
    // When one string runs out, the shorter comes first; the result is -1, 0 or 1.
    return (i < A.size()) - (j < B.size());
}

} // namespace splicora::test
