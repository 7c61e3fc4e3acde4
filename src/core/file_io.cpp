// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_io.h"

#include <string>
#include <utility>

namespace splicora
{

namespace
{

// The text of each named code; null for those shown as a number with the system's text. No
// default: the compiler points at a code added to IoCode without a line here.
const char* OwnText(IoCode Code)
{
    switch (Code) {
    case IoCode::FileNotFound:
        return "The specified file was not found";
    case IoCode::PathNotFound:
        return "The system cannot find the path specified";
    case IoCode::TooManyOpenFiles:
        return "Too many open files";
    case IoCode::AccessDenied:
        return "File access denied";
    case IoCode::ReadBeyondEnd:
        return "Read beyond end of file";
    case IoCode::DiskFull:
        return "Disk full";
    case IoCode::None:
    case IoCode::FileExists:
        return nullptr;
    }
    // The system's own codes.
    return nullptr;
}

} // namespace

std::string IoErrorMessage(IoCode Code)
{
    if (const char* own = OwnText(Code))
        return own;
    std::string message = "I/O error " + std::to_string(NumberOf(Code));
    const std::string systemText = platform::SystemErrorText(Code);
    if (!systemText.empty())
        message += ": " + systemText;
    return message;
}

IoError::IoError(IoCode Code, std::string Path)
    : std::runtime_error(IoErrorMessage(Code)), code(Code), path(std::move(Path))
{
}

FileHandle::~FileHandle()
{
    // Silently: a destructor has nobody to tell; Close is the call that reports.
    if (isOpen)
        static_cast<void>(platform::CloseFile(file));
}

void FileHandle::Close()
{
    if (!isOpen)
        return;
    // The handle is gone whatever close reports, so never close it twice.
    isOpen = false;
    Check(platform::CloseFile(file));
}

InputFile::InputFile(const std::string& Path) : FileHandle(Path)
{
    file = Checked(platform::OpenForReading(Path));
    isOpen = true;
}

void InputFile::ReadExactly(void* Buffer, std::size_t Size)
{
    if (ReadUpTo(Buffer, Size) < Size)
        Fail(IoCode::ReadBeyondEnd);
}

std::size_t InputFile::ReadUpTo(void* Buffer, std::size_t Size)
{
    auto* next = static_cast<unsigned char*>(Buffer);
    std::size_t done = 0;
    while (done < Size) {
        const std::size_t count = Checked(platform::ReadSome(file, next + done, Size - done));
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
    file = Checked(How == Creation::CreateNew ? platform::CreateNewFile(Path)
                                              : platform::CreateForWriting(Path));
    isOpen = true;
}

OutputFile::OutputFile(const IoResult<platform::NativeFile>& Opened, const std::string& NameInErrors)
    : FileHandle(NameInErrors)
{
    file = Checked(Opened);
    isOpen = true;
}

void OutputFile::WriteExactly(const void* Buffer, std::size_t Size)
{
    const auto* next = static_cast<const unsigned char*>(Buffer);
    std::size_t done = 0;
    while (done < Size) {
        const std::size_t count = Checked(platform::WriteSome(file, next + done, Size - done));
        // A write that takes nothing would loop for ever; the volume has no room left.
        if (count == 0)
            Fail(IoCode::DiskFull);
        done += count;
    }
}

void OutputFile::Flush()
{
    Check(platform::FlushFile(file));
}

} // namespace splicora
