// SPDX-License-Identifier: GPL-3.0-or-later
// The file a merge writes: a new target; an existing file, replaced only once the join is whole;
// or, where nothing can be made beside it, the target itself, written where it is.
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
    // What the job writes to, which decides what a Cancel leaves.
    enum class Kind {
        // Nothing was there: the join gets the target's name only once it is whole.
        New,
        // A regular file (links followed), kept until the join, written beside it, takes its place.
        Replaced,
        // Written into the target itself: its folder takes no file beside it, or it is no regular
        // file, or a file took the name meanwhile.
        InPlace,
        // A symbolic link that led to nothing: the join is written where it leads.
        LinkEnd,
    };

    // Creates what the job writes to. Errors name Target.
    explicit MergeTarget(const std::string& Target);
    // An unfinished file that was never put in place goes with the target, unless it is the only
    // copy of the join left; a new target that met an error keeps what was written, as a new
    // file written under its name would have.
    ~MergeTarget();
    MergeTarget(const MergeTarget&) = delete;
    MergeTarget& operator=(const MergeTarget&) = delete;

    OutputFile& Output() { return *output; }
    Kind WrittenAs() const { return kind; }

    // The join is whole: stored on the medium, closed, put in its place and its name stored with
    // its folder. Only then may the job say it is complete. A replace that fails with a file away
    // from its name throws FilesKeptError, and the join then stays.
    void Complete();
    // Closes what was written without storing it; an unnamed join is gone with it.
    void Close();
    // After Cancel: removes the unfinished file, or a new target that this job created and that
    // is still the regular file it created. Nothing else is ever deleted.
    void DiscardCancelled();
    // Where a target that is a link to nothing leads: the file the join is written to.
    const std::string& LinkEnd() const { return linkEnd; }

private:
    // False when the folder takes no new file: the join then goes into the target itself.
    bool CreateBeside();
    void CreateNew();
    // The file written goes with its handle until KeepOnClose, where the system can mark it so.
    void MarkDeleteOnClose();
    void KeepOnClose();
    // Gives the unnamed join the first free name beside Beside; the name it got.
    std::string NameBeside(const std::string& Beside);

    std::string target;
    Kind kind = Kind::InPlace;
    // The regular file the target leads to when it existed, and the file written in its stead.
    std::string replaced;
    std::string unfinished;
    // Where a link to nothing leads.
    std::string linkEnd;
    // The join has no name yet (an unnamed file, Linux).
    bool unnamed = false;
    // The file written is marked to be deleted when its handle closes.
    bool goesOnClose = false;
    // Completed, closed for a Cancel, or given up: the destructor leaves the file alone.
    bool settled = false;
    // The new file this job created at the target, if it did.
    std::optional<platform::FileIdentity> created;
    std::optional<OutputFile> output;
};

// The name of the file a join is written to while it replaces Replaced: in the same folder, named
// after it; Attempt counts from 1 and tells apart names taken already.
std::string UnfinishedMergeName(const std::string& Replaced, int Attempt);

} // namespace splicora
