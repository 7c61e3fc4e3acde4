// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer: open, create, read and write exactly, close. Every failure throws IoError.
#pragma once

#include "platform.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace splicora
{

// The file layer's own text of a code ("The specified file was not found", ..., "Disk full");
// "I/O error N" for any other code, followed by the system's text where it has one.
std::string IoErrorMessage(IoCode Code);

class IoError : public std::runtime_error
{
public:
    // Path: the file the failed operation was about, empty when none is known.
    explicit IoError(IoCode Code, std::string Path = {});
    IoCode Code() const noexcept { return code; }
    const std::string& Path() const noexcept { return path; }

private:
    IoCode code;
    std::string path;
};

// An open file, closed on every path out. Others may read and write it meanwhile.
class FileHandle
{
public:
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    // Closes now, throwing when the close fails; the destructor closes silently otherwise.
    void Close();
    platform::NativeFile Native() const noexcept { return file; }

protected:
    // Path: the name every error of the file carries.
    explicit FileHandle(const std::string& Path) : path(Path) {}
    // Every error of the file names it.
    [[noreturn]] void Fail(IoCode Code) const { throw IoError(Code, path); }
    // A raw operation's outcome: its failure thrown, its value handed on.
    void Check(IoCode Code) const
    {
        if (Code != IoCode::None)
            Fail(Code);
    }
    template <typename Value>
    Value Checked(const IoResult<Value>& Result) const
    {
        Check(Result.Code());
        return *Result;
    }

    std::string path;
    platform::NativeFile file = -1;
    bool isOpen = false;
};

// An existing file opened for reading only.
class InputFile : public FileHandle
{
public:
    explicit InputFile(const std::string& Path);
    // Reads exactly Size bytes; fewer (end of file first) is IoCode::ReadBeyondEnd.
    void ReadExactly(void* Buffer, std::size_t Size);
    // Reads until Size bytes are in or the file ends; returns the count.
    std::size_t ReadUpTo(void* Buffer, std::size_t Size);
    // The file's size now; -1 when it cannot be read.
    std::int64_t Size() const { return platform::OpenFileSize(file); }
    // The next read starts Offset bytes from the file's start.
    void Seek(std::int64_t Offset) { Check(platform::SeekFile(file, Offset)); }
};

// A file created for reading and writing.
class OutputFile : public FileHandle
{
public:
    enum class Creation {
        // Created, or an existing file truncated to 0 bytes.
        CreateOrTruncate,
        // Created only where nothing has the name yet; IoCode::FileExists otherwise.
        CreateNew,
    };
    explicit OutputFile(const std::string& Path, Creation How = Creation::CreateOrTruncate);
    // Errors name NameInErrors instead of Path: a file written for another one's sake.
    OutputFile(const std::string& Path, Creation How, const std::string& NameInErrors);
    // Takes over a file the platform layer opened, or throws its failure; errors name NameInErrors.
    OutputFile(const IoResult<platform::NativeFile>& Opened, const std::string& NameInErrors);
    // Writes exactly Size bytes; a write that takes fewer is IoCode::DiskFull.
    void WriteExactly(const void* Buffer, std::size_t Size);
    // Makes every byte written so far stored on the medium, not only handed to the system.
    void Flush();
};

} // namespace splicora
