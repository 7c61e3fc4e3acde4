// SPDX-License-Identifier: GPL-3.0-or-later
// A merge host that shows nothing, for timing the engine alone; it notes whether the job ended
// with the completion summary and writes any other report to the error stream.
#pragma once

#include "merge_engine.h"
#include "platform.h"

#include <iostream>
#include <string>

namespace splicora
{

class SilentHost : public MergeHost
{
public:
    bool Completed = false;
    void AnnounceSource(const std::string&) override {}
    void SetProgress(std::int64_t, std::int64_t) override {}
    std::int64_t FileBarMaximum() override { return 100; }
    std::int64_t TotalBarMaximum() override { return 100; }
    void Finish() override {}
    bool AskQuestion(const std::string& Text, bool) override { return Report(Text), false; }
    void ShowError(const std::string& Text) override { Report(Text); }
    void ShowWarning(const std::string& Text) override { Report(Text); }
    void ShowInformation(const std::string&) override { Completed = true; }
    void ShowStandardError(const std::string& Message, const std::string& Path) override
    {
        Report(Message + " " + Path);
    }
    double Now() override { return platform::LocalNow(); }

private:
    static void Report(const std::string& Text) { std::cerr << Text << '\n'; }
};

} // namespace splicora
