// SPDX-License-Identifier: GPL-3.0-or-later
// Fake ports for the front layer's and both front ends' tests: boxes and dialogs answered from
// queues and recorded, a collation that orders as the real ones do for plain ASCII names, links
// recorded, a clock that moves on demand.
#pragma once

#include "dvd_intake.h"
#include "dvd_title_sets.h"
#include "intake.h"
#include "message_box_table.h"
#include "ports.h"
#include "source_list.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace splicora::test
{

class FakeBoxes : public BoxPort
{
public:
    // Boxes shown without a queued answer get Ok (Yes/No boxes: No) and are recorded too.
    std::deque<BoxAnswer> Answers;
    std::vector<MessageBoxData> Shown;
    // Called as each box shows, to look at what lies under it.
    std::function<void(const MessageBoxData&)> WhenShown;

    BoxAnswer ShowBox(const MessageBoxData& Box) override;
    // Shown, emptied.
    std::vector<MessageBoxData> Take();
};

class FakeDialogs : public DialogPort
{
public:
    enum class Kind { Open, Save, Folder };
    struct Shown {
        Kind DialogKind;
        FileDialogSettings Settings;
    };
    // Each answer serves one dialog; an empty answer is a cancelled dialog.
    std::deque<std::vector<std::string>> Answers;
    std::vector<Shown> ShownDialogs;

    std::optional<std::vector<std::string>> ChooseFiles(const FileDialogSettings& Settings) override;
    std::optional<std::string> ChooseSaveFile(const FileDialogSettings& Settings) override;
    std::optional<std::string> ChooseFolder() override;

private:
    std::vector<std::string> Next(Kind DialogKind, const FileDialogSettings& Settings);
};

// Case-insensitive for ASCII letters, runs of digits compared by value.
class FakeCollation : public PathCollation
{
public:
    int Compare(const std::string& A, const std::string& B) override;
};

// The links the windows would hand to the desktop.
class FakeLinks : public LinkPort
{
public:
    std::vector<std::string> Opened;
    // What OpenLink answers.
    bool Accepts = true;

    bool OpenLink(const std::string& Target) override
    {
        Opened.push_back(Target);
        return Accepts;
    }
};

class FakeClock : public ClockPort
{
public:
    double Days = 46000.5;
    std::int64_t Ticks = 0;

    double Now() override { return Days; }
    std::int64_t Milliseconds() override { return Ticks; }
};

// The bundle a window takes, over fakes and the system's clock (a merge paces its repaints by it).
// Each test makes its own, so nothing is left to reset.
struct FakePorts {
    FakeBoxes Boxes;
    FakeDialogs Dialogs;
    FakeCollation Collation;
    FakeLinks Links;
    SystemClock Clock;
    Ports Bundle{Boxes, Dialogs, Collation, Links, Clock};

    FakePorts() = default;
    FakePorts(const FakePorts&) = delete;
    FakePorts& operator=(const FakePorts&) = delete;
};

// The DVD window: records what it was shown and answers OK with the checks as they came, or as
// Check changes them; Cancel when Cancels.
class FakeDvdTitles : public DvdTitlePort
{
public:
    std::vector<DvdWindowRows> ShownWindows;
    bool Cancels = false;
    std::function<void(std::vector<bool>&)> Check;

    std::optional<std::vector<bool>> ChooseTitles(const DvdWindowRows& Rows) override;
};

// A source list and its intakes over fake ports.
struct FakeFront {
    FakeDialogs Dialogs;
    FakeBoxes Boxes;
    FakeCollation Collation;
    FakeDvdTitles Titles;
    SourceList List;
    SourceIntake Intake{List, Dialogs, Boxes, Collation};
    DvdIntake Dvd{Intake, Dialogs, Boxes, Titles};
};

} // namespace splicora::test
