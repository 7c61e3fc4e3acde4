// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge_checks.h"

#include "file_helpers.h"
#include "flag_set.h"
#include "message_box_table.h"
#include "messages.h"
#include "picture_match.h"
#include "platform.h"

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

// A device name (NUL, CON, COM1, ...) would swallow the job and report it complete: refused
// before anything is opened.
bool RefuseDeviceTarget(const std::string& Target, BoxPort& Boxes)
{
    if (!platform::NamesDevice(Target))
        return false;
    ShowError(Boxes, english::TargetIsDevice);
    return true;
}

// A folder cannot take the job's bytes; refused before anything is opened. True when refused.
bool RefuseFolderTarget(const std::string& Target, BoxPort& Boxes)
{
    if (platform::KindOfPath(Target) != platform::PathKind::Folder)
        return false;
    ShowError(Boxes, TextNamingFile(english::TargetIsFolder, Target));
    return true;
}

// An existing file is replaced only on Yes. A target that is one of the sources is left to the
// engine, which refuses it: no question would make that job possible. True when the user said No.
bool KeepExistingTarget(const std::string& Target, const MergeSources& Sources, BoxPort& Boxes)
{
    if (platform::KindOfPath(Target) == platform::PathKind::Missing ||
        TargetIsOneOfTheSources(Target, Sources))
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
    if (RefuseDeviceTarget(target, Boxes) || RefuseFolderTarget(target, Boxes) ||
        !JoinDifferingPictures(List, Boxes) || KeepExistingTarget(target, sources, Boxes))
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
