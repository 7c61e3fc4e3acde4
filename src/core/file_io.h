// The file layer: open, create, read and write exactly, close. Every failure throws IoError.
#pragma once

#include "platform.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace splicora
{

inline constexpr int IoFileNotFound = 2;
inline constexpr int IoPathNotFound = 3;
inline constexpr int IoTooManyOpenFiles = 4;
inline constexpr int IoAccessDenied = 5;
inline constexpr int IoReadBeyondEnd = 100;
inline constexpr int IoDiskFull = 101;

// "The specified file was not found", ..., "I/O error %d" for codes without a text of their own.
std::string IoErrorMessage(int Code);

class IoError : public std::runtime_error
{
public:
    // Path: the file the failed operation was about, empty when none is known.
    explicit IoError(int Code, std::string Path = {});
    int Code() const noexcept { return FCode; }
    const std::string& Path() const noexcept { return FPath; }

private:
    int FCode;
    std::string FPath;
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
    platform::NativeFile Native() const noexcept { return FFile; }

protected:
    explicit FileHandle(const std::string& Path) : FPath(Path) {}
    // Every error of the file names it.
    [[noreturn]] void Fail(int Code) const { throw IoError(Code, FPath); }

    std::string FPath;
    platform::NativeFile FFile = -1;
    bool FOpen = false;
};

// An existing file opened for reading only.
class InputFile : public FileHandle
{
public:
    explicit InputFile(const std::string& Path);
    // Reads exactly Size bytes; fewer (end of file first) is IoError 100.
    void ReadExactly(void* Buffer, std::size_t Size);
    // Reads until Size bytes are in or the file ends; returns the count.
    std::size_t ReadUpTo(void* Buffer, std::size_t Size);
};

// A file created anew, or truncated to 0 bytes, for reading and writing.
class OutputFile : public FileHandle
{
public:
    explicit OutputFile(const std::string& Path);
    // Writes exactly Size bytes; a write that takes fewer is IoError 101.
    void WriteExactly(const void* Buffer, std::size_t Size);
};

} // namespace splicora
