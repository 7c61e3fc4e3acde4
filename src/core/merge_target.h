// SPDX-License-Identifier: GPL-3.0-or-later
// The file a merge writes: a new target; an existing file, replaced only once the join is whole;
// or anything else (a device), written where it is.
#pragma once

#include "file_io.h"
#include "platform.h"

#include <optional>
#include <string>
#include <utility>

namespace splicora
{

// A replace that failed after the old file had left its name: the join, the old file or both stay
// under other names, and the error says which. Path is the target, as for any error of the job.
class FilesKeptError : public IoError
{
public:
    FilesKeptError(IoCode Code, const std::string& Target, std::string JoinKeptAt, std::string OldKeptAt)
        : IoError(Code, Target), joinKeptAt(std::move(JoinKeptAt)), oldKeptAt(std::move(OldKeptAt))
    {
    }
    // The join's path when it could not take the target's place; empty when it did not stay.
    const std::string& JoinKeptAt() const noexcept { return joinKeptAt; }
    // The path of the backup that holds the old file; empty when it is at its own name again.
    const std::string& OldKeptAt() const noexcept { return oldKeptAt; }

private:
    std::string joinKeptAt;
    std::string oldKeptAt;
};

class MergeTarget
{
public:
    // Creates what the job writes to. When Target leads to a regular file (links followed), that
    // file is left alone and the join goes to an unfinished file beside it. Errors name Target.
    explicit MergeTarget(const std::string& Target);
    // An unfinished file that was never put in place goes with the target, unless it is the only
    // copy of the join left.
    ~MergeTarget();
    MergeTarget(const MergeTarget&) = delete;
    MergeTarget& operator=(const MergeTarget&) = delete;

    OutputFile& Output() { return *output; }
    // True when the job replaces a file that existed before it.
    bool ReplacesAFile() const { return !replaced.empty(); }

    // The join is whole: stored on the medium, closed and, when it replaces a file, put in its
    // place. Only then may the job say it is complete. A replace that fails with a file away from
    // its name throws FilesKeptError, and the join then stays.
    void Complete();
    // Closes what was written without storing it.
    void Close() { output->Close(); }
    // After Cancel: removes the unfinished file, or a new target that this job created and that
    // is still the regular file it created. Nothing else is ever deleted.
    void DiscardCancelled();

private:
    void CreateUnfinishedBeside();

    std::string target;
    // The regular file the target leads to when it existed, and the file written in its stead.
    std::string replaced;
    std::string unfinished;
    // The new file this job created at the target, if it did.
    std::optional<platform::FileIdentity> created;
    std::optional<OutputFile> output;
};

// The name of the file a join is written to while it replaces Replaced: in the same folder, named
// after it; Attempt counts from 1 and tells apart names taken already.
std::string UnfinishedMergeName(const std::string& Replaced, int Attempt);

} // namespace splicora
