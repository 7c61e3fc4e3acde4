// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_io.h"

#include <string>
#include <utility>

namespace splicora
{

std::string IoErrorMessage(int Code)
{
    switch (Code) {
    case IoFileNotFound:
        return "The specified file was not found";
    case IoPathNotFound:
        return "The system cannot find the path specified";
    case IoTooManyOpenFiles:
        return "Too many open files";
    case IoAccessDenied:
        return "File access denied";
    case IoReadBeyondEnd:
        return "Read beyond end of file";
    case IoDiskFull:
        return "Disk full";
    default:
        break;
    }
    std::string message = "I/O error " + std::to_string(Code);
    const std::string systemText = platform::SystemErrorText(Code);
    if (!systemText.empty())
        message += ": " + systemText;
    return message;
}

IoError::IoError(int Code, std::string Path)
    : std::runtime_error(IoErrorMessage(Code)), code(Code), path(std::move(Path))
{
}

FileHandle::~FileHandle()
{
    if (isOpen)
        platform::CloseFile(file);
}

void FileHandle::Close()
{
    if (!isOpen)
        return;
    // The handle is gone whatever close reports, so never close it twice.
    isOpen = false;
    if (const int code = platform::CloseFile(file); code != 0)
        Fail(code);
}

InputFile::InputFile(const std::string& Path) : FileHandle(Path)
{
    if (const int code = platform::OpenForReading(Path, file); code != 0)
        Fail(code);
    isOpen = true;
}

void InputFile::ReadExactly(void* Buffer, std::size_t Size)
{
    if (ReadUpTo(Buffer, Size) < Size)
        Fail(IoReadBeyondEnd);
}

std::size_t InputFile::ReadUpTo(void* Buffer, std::size_t Size)
{
    auto* next = static_cast<unsigned char*>(Buffer);
    std::size_t done = 0;
    while (done < Size) {
        std::size_t count = 0;
        if (const int code = platform::ReadSome(file, next + done, Size - done, count); code != 0)
            Fail(code);
        if (count == 0)
            break;
        done += count;
    }
    return done;
}

OutputFile::OutputFile(const std::string& Path, Creation How) : OutputFile(Path, How, Path) {}

OutputFile::OutputFile(const std::string& Path, Creation How, const std::string& NameInErrors)
    : FileHandle(NameInErrors)
{
    const int code = How == Creation::CreateNew ? platform::CreateNewFile(Path, file)
                                                : platform::CreateForWriting(Path, file);
    if (code != 0)
        Fail(code);
    isOpen = true;
}

void OutputFile::WriteExactly(const void* Buffer, std::size_t Size)
{
    const auto* next = static_cast<const unsigned char*>(Buffer);
    std::size_t done = 0;
    while (done < Size) {
        std::size_t count = 0;
        if (const int code = platform::WriteSome(file, next + done, Size - done, count); code != 0)
            Fail(code);
        // A write that takes nothing would loop for ever; the volume has no room left.
        if (count == 0)
            Fail(IoDiskFull);
        done += count;
    }
}

void OutputFile::Flush()
{
    if (const int code = platform::FlushFile(file); code != 0)
        Fail(code);
}

} // namespace splicora
