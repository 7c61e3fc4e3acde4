// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge_target.h"

namespace splicora
{

namespace
{

// Names already taken beside one target are tried this many times, then the error stands.
constexpr int MaxUnfinishedNames = 100;
// Room left for the suffix under the usual limit of 255 per name.
constexpr std::size_t MaxNameKept = 200;

// Drops the bytes of a UTF-8 sequence cut short at the end.
std::string CutAtCharacter(std::string Name, std::size_t Length)
{
    if (Name.size() <= Length)
        return Name;
    while (Length > 0 && (static_cast<unsigned char>(Name[Length]) & 0xC0) == 0x80)
        --Length;
    return Name.substr(0, Length);
}

} // namespace

std::string UnfinishedMergeName(const std::string& Replaced, int Attempt)
{
    const std::size_t slash = Replaced.find_last_of(platform::PathDelimiter());
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = CutAtCharacter(Replaced.substr(nameStart), MaxNameKept) + ".unfinished-merge";
    if (Attempt > 1)
        name += "-" + std::to_string(Attempt);
    return Replaced.substr(0, nameStart) + name;
}

MergeTarget::MergeTarget(const std::string& Target) : target(Target)
{
    replaced = platform::RegularFileBehind(Target);
    if (ReplacesAFile()) {
        // A file that may not be written is refused now, as truncating it would have been, not
        // once the whole join has been written beside it.
        if (const IoCode code = platform::CheckWritable(replaced); code != IoCode::None)
            throw IoError(code, Target);
        CreateUnfinishedBeside();
        return;
    }
    if (platform::KindOfPath(Target) == platform::PathKind::Missing) {
        try {
            output.emplace(Target, OutputFile::Creation::CreateNew);
            created = platform::IdentityOfOpenFile(output->Native());
            return;
        } catch (const IoError& error) {
            // A link that leads nowhere, or a file made meanwhile: written as it is, never deleted.
            if (error.Code() != IoCode::FileExists)
                throw;
        }
    }
    output.emplace(Target);
}

MergeTarget::~MergeTarget()
{
    if (unfinished.empty())
        return;
    // Closed first: Windows deletes no open file.
    output.reset();
    ForceDeleteFile(unfinished);
}

void MergeTarget::CreateUnfinishedBeside()
{
    for (int attempt = 1;; ++attempt) {
        const std::string path = UnfinishedMergeName(replaced, attempt);
        try {
            output.emplace(path, OutputFile::Creation::CreateNew, target);
            unfinished = path;
            return;
        } catch (const IoError& error) {
            if (error.Code() != IoCode::FileExists || attempt >= MaxUnfinishedNames)
                throw;
        }
    }
}

void MergeTarget::Complete()
{
    output->Flush();
    output->Close();
    if (!ReplacesAFile())
        return;
    const platform::ReplaceOutcome outcome = platform::ReplaceFileWith(replaced, unfinished);
    if (outcome.Code == IoCode::None) {
        unfinished.clear();
        return;
    }
    if (outcome.ReplacementKeptAt.empty() && outcome.ReplacedKeptAt.empty())
        throw IoError(outcome.Code, target);
    // The old file is no longer at its name: the join may be the only copy left of either.
    if (!outcome.ReplacementKeptAt.empty())
        unfinished.clear();
    throw FilesKeptError(outcome.Code, target, outcome.ReplacementKeptAt, outcome.ReplacedKeptAt);
}

void MergeTarget::DiscardCancelled()
{
    output.reset();
    if (!unfinished.empty()) {
        ForceDeleteFile(unfinished);
        unfinished.clear();
        return;
    }
    if (!created)
        return;
    // The target's name may lead elsewhere by now; only the file this job made goes.
    const std::string behind = platform::RegularFileBehind(target);
    if (!behind.empty() && platform::IdentityOf(behind) == created)
        ForceDeleteFile(behind);
}

} // namespace splicora
