// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests' entry: COM and the common controls as the program has them, and a watchdog
// that ends the run when one test hangs instead of blocking the build, after printing where every
// thread of the prefix stands.
#include <windows.h>
// The other Windows headers build on windows.h.
#include <atomic>
#include <chrono>
#include <commctrl.h>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <ole2.h>
#include <string>
#include <thread>

namespace
{

// What a run the watchdog ended exits with; run_again_if_hung.sh looks for it.
constexpr UINT HungExitCode = 99;

// 60 s a test, or SPLICORA_TEST_SECONDS: a suite that opens many media graphs in a row needs more
// on a busy machine, without being a hang.
std::chrono::seconds TestTimeLimit()
{
    const char* given = std::getenv("SPLICORA_TEST_SECONDS");
    const long seconds = given ? std::strtol(given, nullptr, 10) : 0;
    return std::chrono::seconds(seconds > 0 ? seconds : 60);
}

// Under Wine, its debugger prints the stacks of every thread of every process of the prefix: a hang
// that reaches across processes shows both ends. A 32-bit program asks the 64-bit debugger, through
// sysnative, as the 32-bit one cannot attach there. Elsewhere there is no such debugger and nothing
// is printed.
void PrintAllStacks()
{
    const std::wstring arguments = L" --command \"bt all\" " + std::to_wstring(GetCurrentProcessId());
    for (const wchar_t* debugger : {L"C:\\windows\\sysnative\\winedbg.exe", L"winedbg.exe"}) {
        std::wstring command = debugger + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                            &process))
            continue;
        WaitForSingleObject(process.hProcess, 60 * 1000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        return;
    }
}

class Watchdog : public testing::EmptyTestEventListener
{
public:
    Watchdog()
    {
        std::thread([this, limit = TestTimeLimit()] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                std::lock_guard lock(mutex);
                if (running && std::chrono::steady_clock::now() - started > limit) {
                    std::fprintf(stderr, "Watchdog: %s still runs after %lld s; ending the run.\n",
                                 name.c_str(), static_cast<long long>(limit.count()));
                    std::fflush(stderr);
                    PrintAllStacks();
                    // Not an orderly exit: the hung threads may hold the locks it takes.
                    TerminateProcess(GetCurrentProcess(), HungExitCode);
                }
            }
        }).detach();
    }

    void OnTestStart(const testing::TestInfo& Test) override
    {
        std::lock_guard lock(mutex);
        name = std::string(Test.test_suite_name()) + "." + Test.name();
        started = std::chrono::steady_clock::now();
        running = true;
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        std::lock_guard lock(mutex);
        running = false;
    }

private:
    std::mutex mutex;
    std::string name;
    std::chrono::steady_clock::time_point started;
    bool running = false;
};

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES |
                                                       ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    const int result = RUN_ALL_TESTS();
    OleUninitialize();
    return result;
}
