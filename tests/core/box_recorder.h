// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for the progress window that keeps only the boxes a merge shows, one line each.
#pragma once

#include "merge_engine.h"

#include <string>

namespace splicora::test
{

class BoxRecorder : public MergeHost
{
public:
    std::string Boxes;

    void AnnounceSource(const std::string&) override {}
    void SetProgress(std::int64_t, std::int64_t) override {}
    std::int64_t FileBarMaximum() override { return 100; }
    std::int64_t TotalBarMaximum() override { return 100; }
    void Finish() override {}
    // Answers No, so nothing is created after a question.
    bool AskQuestion(const std::string& Text, bool) override
    {
        Boxes += "question " + FirstLine(Text) + "\n";
        return false;
    }
    void ShowError(const std::string& Text) override { Boxes += "error " + Text + "\n"; }
    void ShowWarning(const std::string& Text) override { Boxes += "warning " + FirstLine(Text) + "\n"; }
    void ShowInformation(const std::string& Text) override
    {
        Boxes += "information " + FirstLine(Text) + "\n";
    }
    void ShowStandardError(const std::string& Message, const std::string&) override
    {
        Boxes += "standard error " + Message + "\n";
    }
    double Now() override { return 45000.0; }

private:
    static std::string FirstLine(const std::string& Text) { return Text.substr(0, Text.find('\r')); }
};

// Runs Job through the engine with a BoxRecorder; the boxes it showed.
inline std::string BoxesOfMerge(MergeJob Job)
{
    BoxRecorder host;
    RunMerge(Job, host);
    return host.Boxes;
}

} // namespace splicora::test
