// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge_checks.h"

#include "file_helpers.h"
#include "flag_set.h"
#include "message_box_table.h"
#include "messages.h"
#include "picture_match.h"
#include "platform.h"
#include "target_checks.h"

namespace splicora
{

namespace
{

// The target as the merge gets it: blanks around it dropped, made full against the current
// folder, so the file lands where the user expects and its drive can be asked for free space.
std::string FullTargetPath(const std::string& TargetText)
{
    return platform::FullPath(TrimBlanks(TargetText));
}

// Whatever would refuse the job is said before any question: the user is never asked about
// pictures or replacing and then refused for something known before. True when refused.
bool RefuseMergeNow(const std::string& Target, const MergeSources& Sources, BoxPort& Boxes)
{
    const auto refusal = RefuseMerge(Sources, Target);
    if (!refusal)
        return false;
    if (refusal->Path.empty())
        ShowError(Boxes, refusal->Text);
    else
        ShowStandardError(Boxes, refusal->Text, refusal->Path);
    return true;
}

// An existing file is replaced only on Yes. True when the user said No.
bool KeepExistingTarget(const std::string& Target, BoxPort& Boxes)
{
    if (platform::KindOfPath(Target) == platform::PathKind::Missing)
        return false;
    const std::string question =
        TextNamingFile(english::TargetExists, Target) + "\r\n\r\n" + english::ReplaceTarget;
    return !AskQuestion(Boxes, question, false);
}

} // namespace

void CheckAndStartMerge(const std::string& TargetText, const SourceList& List, BoxPort& Boxes,
                        const StartMergeCall& StartMerge)
{
    if (TrimBlanks(TargetText).empty()) {
        ShowError(Boxes, english::TargetNotSpecified);
        return;
    }
    const MergeSources sources = List.CollectSources();
    if (sources.empty()) {
        ShowError(Boxes, english::NoFileInList);
        return;
    }
    const std::string target = FullTargetPath(TargetText);
    if (RefuseMergeNow(target, sources, Boxes) || !JoinDifferingPictures(List, Boxes) ||
        KeepExistingTarget(target, Boxes))
        return;
    StartMerge(sources, target);
}

void MergeFilesButton::Click(const std::string& TargetText, const SourceList& List, BoxPort& Boxes,
                             const StartMergeCall& StartMerge)
{
    if (busy)
        return;
    const FlagSet clicking(busy);
    CheckAndStartMerge(TargetText, List, Boxes, StartMerge);
}

} // namespace splicora
