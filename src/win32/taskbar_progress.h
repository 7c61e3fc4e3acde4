// SPDX-License-Identifier: GPL-3.0-or-later
// The whole job's progress on the main window's taskbar button (ITaskbarList3); does nothing
// where the system offers no taskbar list.
#pragma once

#include <windows.h>

struct ITaskbarList3;

namespace splicora::win32
{

enum class TaskbarState { None, Normal, Paused, Error };

class TaskbarProgress
{
public:
    explicit TaskbarProgress(HWND Window);
    ~TaskbarProgress();
    TaskbarProgress(const TaskbarProgress&) = delete;
    TaskbarProgress& operator=(const TaskbarProgress&) = delete;

    // Percent of the whole job, 0 to 100; shows the normal state unless an error or pause was set.
    void SetValue(int Percent);
    void SetState(TaskbarState State);
    // Back to a plain button.
    void Clear();

    TaskbarState State() const { return state; }
    int Value() const { return value; }

private:
    HWND window;
    ITaskbarList3* list = nullptr;
    TaskbarState state = TaskbarState::None;
    int value = 0;
};

} // namespace splicora::win32
