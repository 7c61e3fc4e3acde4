// SPDX-License-Identifier: GPL-3.0-or-later
// What the Windows benchmarks share: the program's main and progress windows over ports that show
// nothing, set up as start-up sets them up, and the wall clock.
#pragma once

#include "main_window.h"
#include "merge_window.h"
#include "message_box_table.h"
#include "system_ports.h"

#include <chrono>
#include <cstdio>
#include <vector>

namespace splicora::bench
{

// Answers every box with Ok (a question with No) and keeps it; all but the completion summary are
// written to the error stream too.
class AnsweringBoxes : public BoxPort
{
public:
    std::vector<MessageBoxData> Shown;
    BoxAnswer ShowBox(const MessageBoxData& Box) override
    {
        Shown.push_back(Box);
        if (Box.Kind != BoxKind::Information)
            std::fprintf(stderr, "%s\n", Box.Text.c_str());
        return Box.Buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
    }
};

class NoDialogs : public DialogPort
{
public:
    std::optional<std::vector<std::string>> ChooseFiles(const FileDialogSettings&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> ChooseSaveFile(const FileDialogSettings&) override { return std::nullopt; }
    std::optional<std::string> ChooseFolder() override { return std::nullopt; }
};

class NoLinks : public LinkPort
{
public:
    bool OpenLink(const std::string&) override { return false; }
};

// COM and the common controls, as the program has them for its whole run.
class WindowsSession
{
public:
    WindowsSession();
    ~WindowsSession();
    WindowsSession(const WindowsSession&) = delete;
    WindowsSession& operator=(const WindowsSession&) = delete;
};

// The main window, shown, and the progress window it starts merges in; the real collation and
// clock, boxes that answer themselves.
struct ProgramWindows {
    ProgramWindows();
    ~ProgramWindows();

    AnsweringBoxes Boxes;
    NoDialogs Dialogs;
    win32::LocaleCollation Collation;
    NoLinks Links;
    SystemClock Clock;
    splicora::Ports Ports{Boxes, Dialogs, Collation, Links, Clock};
    win32::MainWindow Main{Ports};
    win32::MergeWindow Merge{Main.Handle(), Ports};
};

// Dispatches every waiting message, paintings included.
void HandleWaitingMessages();

using Clock = std::chrono::steady_clock;
inline double SecondsSince(Clock::time_point Start)
{
    return std::chrono::duration<double>(Clock::now() - Start).count();
}

} // namespace splicora::bench
