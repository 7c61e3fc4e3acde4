// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge_target.h"

#include "messages.h"

#include <cstdio>
#include <stdexcept>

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

std::string FormatKeptBeside(const std::string& Target, const std::string& Kept)
{
    const char* const format = english::JoinKeptBeside;
    const int length = std::snprintf(nullptr, 0, format, Target.c_str(), Kept.c_str());
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, format, Target.c_str(), Kept.c_str());
    return text;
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
    if (!replaced.empty()) {
        // A file that may not be written is refused now, as truncating it would have been, not
        // once the whole join has been written beside it.
        if (const IoCode code = platform::CheckWritable(replaced); code != IoCode::None)
            throw IoError(code, Target);
        if (CreateBeside()) {
            kind = Kind::Replaced;
            return;
        }
        // The folder takes no file beside the target, but the target itself may be written: the
        // join goes into it, as the question before the job said it would replace it.
        replaced.clear();
        output.emplace(Target);
        return;
    }
    if (platform::KindOfPath(Target) == platform::PathKind::Missing) {
        linkEnd = platform::DanglingLinkEnd(Target);
        if (linkEnd.empty()) {
            try {
                CreateNew();
                return;
            } catch (const IoError& error) {
                // A file made meanwhile: written as it is, never deleted.
                if (error.Code() != IoCode::FileExists)
                    throw;
            }
        } else {
            kind = Kind::LinkEnd;
        }
    }
    output.emplace(Target);
}

MergeTarget::~MergeTarget()
{
    if (settled || !output)
        return;
    if (kind == Kind::New) {
        // An error ended the job: the new target keeps what was written so far.
        if (unnamed)
            static_cast<void>(platform::NameUnnamedFile(output->Native(), target));
        else if (goesOnClose)
            static_cast<void>(platform::SetDeleteOnClose(output->Native(), false));
        return;
    }
    if (unfinished.empty())
        return;
    // Closed first: Windows deletes no open file.
    output.reset();
    ForceDeleteFile(unfinished);
}

void MergeTarget::CreateNew()
{
    if (auto made = platform::CreateUnnamedFile(target, {})) {
        output.emplace(*made, target);
        unnamed = true;
    } else {
        output.emplace(target, OutputFile::Creation::CreateNew);
        created = platform::IdentityOfOpenFile(output->Native());
        MarkDeleteOnClose();
    }
    kind = Kind::New;
}

bool MergeTarget::CreateBeside()
{
    if (auto made = platform::CreateUnnamedFile(replaced, replaced)) {
        if (made->Code() == IoCode::AccessDenied)
            return false;
        output.emplace(*made, target);
        unnamed = true;
        return true;
    }
    for (int attempt = 1;; ++attempt) {
        const std::string path = UnfinishedMergeName(replaced, attempt);
        const IoResult<platform::NativeFile> made = platform::CreateNewFile(path, replaced);
        if (made.Code() == IoCode::AccessDenied)
            return false;
        if (made.Code() == IoCode::FileExists && attempt < MaxUnfinishedNames)
            continue;
        output.emplace(made, target);
        unfinished = path;
        MarkDeleteOnClose();
        return true;
    }
}

void MergeTarget::MarkDeleteOnClose()
{
    // A process ended mid-job then leaves no part of a join; a volume that refuses the mark only
    // loses that.
    goesOnClose = platform::SetDeleteOnClose(output->Native(), true) == IoCode::None;
}

void MergeTarget::KeepOnClose()
{
    if (!goesOnClose)
        return;
    if (const IoCode code = platform::SetDeleteOnClose(output->Native(), false); code != IoCode::None)
        throw IoError(code, target);
    goesOnClose = false;
}

std::string MergeTarget::NameBeside(const std::string& Beside)
{
    for (int attempt = 1;; ++attempt) {
        const std::string path = UnfinishedMergeName(Beside, attempt);
        const IoCode code = platform::NameUnnamedFile(output->Native(), path);
        if (code == IoCode::None)
            return path;
        if (code != IoCode::FileExists || attempt >= MaxUnfinishedNames)
            throw IoError(code, target);
    }
}

void MergeTarget::Complete()
{
    output->Flush();
    if (kind == Kind::Replaced) {
        // Named, or no longer marked to go, just before it takes the old file's place.
        if (unnamed)
            unfinished = NameBeside(replaced);
        else
            KeepOnClose();
        settled = true;
        output->Close();
        const platform::ReplaceOutcome outcome = platform::ReplaceFileWith(replaced, unfinished);
        if (outcome.Code != IoCode::None) {
            settled = false;
            if (outcome.ReplacementKeptAt.empty() && outcome.ReplacedKeptAt.empty())
                throw IoError(outcome.Code, target);
            // The old file is no longer at its name: the join may be the only copy left of either.
            if (!outcome.ReplacementKeptAt.empty())
                unfinished.clear();
            throw FilesKeptError(outcome.Code, target, outcome.ReplacementKeptAt, outcome.ReplacedKeptAt);
        }
        unfinished.clear();
        if (const IoCode code = platform::FlushFolderOf(replaced); code != IoCode::None)
            throw IoError(code, target);
        return;
    }
    if (kind != Kind::New) {
        settled = true;
        output->Close();
        return;
    }
    if (unnamed) {
        const IoCode code = platform::NameUnnamedFile(output->Native(), target);
        if (code == IoCode::FileExists) {
            // Someone's file took the name meanwhile: it stays, and so does the join, beside it.
            const std::string kept = NameBeside(target);
            settled = true;
            output->Close();
            throw std::runtime_error(FormatKeptBeside(target, kept));
        }
        if (code != IoCode::None)
            throw IoError(code, target);
    } else {
        KeepOnClose();
    }
    settled = true;
    output->Close();
    if (const IoCode code = platform::FlushFolderOf(target); code != IoCode::None)
        throw IoError(code, target);
}

void MergeTarget::Close()
{
    settled = true;
    output->Close();
}

void MergeTarget::DiscardCancelled()
{
    settled = true;
    output.reset();
    if (!unfinished.empty()) {
        // Gone with its handle already where it was marked so; the delete then finds nothing.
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
