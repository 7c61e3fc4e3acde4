// SPDX-License-Identifier: GPL-3.0-or-later
#include "taskbar_progress.h"

#include <shobjidl.h>

namespace splicora::win32
{

namespace
{

TBPFLAG FlagOf(TaskbarState State)
{
    // None, and any value not listed, shows no progress.
    switch (State) {
    case TaskbarState::Normal:
        return TBPF_NORMAL;
    case TaskbarState::Paused:
        return TBPF_PAUSED;
    case TaskbarState::Error:
        return TBPF_ERROR;
    case TaskbarState::None:
        break;
    }
    return TBPF_NOPROGRESS;
}

} // namespace

TaskbarProgress::TaskbarProgress(HWND Window) : window(Window)
{
    void* created = nullptr;
    // CoCreateInstance needs COM set up on the calling thread. When creation fails, list stays
    // null.
    if (SUCCEEDED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3,
                                   &created))) {
        list = static_cast<ITaskbarList3*>(created);
        // HrInit must succeed before the list is used. When it fails, the object is released and
        // list is left null, so later calls only record the state and value.
        if (FAILED(list->HrInit())) {
            list->Release();
            list = nullptr;
        }
    }
}

TaskbarProgress::~TaskbarProgress()
{
    if (list)
        list->Release();
}

void TaskbarProgress::SetValue(int Percent)
{
    value = Percent;
    // The first value after None or Clear switches to Normal; a Paused or Error state stays.
    if (state == TaskbarState::None)
        SetState(TaskbarState::Normal);
    if (list)
        list->SetProgressValue(window, static_cast<ULONGLONG>(Percent), 100);
}

void TaskbarProgress::SetState(TaskbarState State)
{
    state = State;
    if (list)
        list->SetProgressState(window, FlagOf(State));
}

void TaskbarProgress::Clear()
{
    // The value is reset as well, so Value() reads 0 after Clear.
    value = 0;
    SetState(TaskbarState::None);
}

} // namespace splicora::win32
