#include "intake.h"

#include "file_helpers.h"
#include "folder_scan.h"
#include "message_box_table.h"
#include "messages.h"
#include "path_batch.h"
#include "platform.h"
#include "probe.h"
#include "quantity_texts.h"

#include <exception>

namespace splicora
{

namespace
{

std::vector<FileFilter> SourceFilters()
{
    return {{"VOB Files (*.VOB)", "*.VOB"},
            {"MPG Files (*.MPG)", "*.MPG"},
            {"MPEG Files (*.MPEG)", "*.MPEG"},
            {"All files", "*.*"}};
}

// A folder is a path whose directory search can start; a drop is rare enough for the extra read.
bool IsFolder(const std::string& Path)
{
    const char delimiter = platform::PathDelimiter();
    const std::string folder = !Path.empty() && Path.back() == delimiter ? Path : Path + delimiter;
    return platform::ReadDirectoryEntries(folder).has_value();
}

void WriteUnknown(SourceList& List, int Row)
{
    for (int col = colResolution; col <= colBitRate; ++col)
        List.SetCell(col, Row, rs::Unknown);
}

} // namespace

FileDialogSettings SourceDialogSettings()
{
    return {SourceFilters(), 0};
}

FileDialogSettings TargetDialogSettings()
{
    // The "MPG Files" pair.
    return {SourceFilters(), 1};
}

SourceIntake::SourceIntake(SourceList& List, DialogPort& Dialogs, BoxPort& Boxes, PathCollation& Collation)
    : FList(List), FDialogs(Dialogs), FBoxes(Boxes), FCollation(Collation)
{
}

template <typename Work>
void SourceIntake::ReportingErrors(Work&& DoWork)
{
    try {
        DoWork();
    } catch (const std::exception& error) {
        ShowStandardError(FBoxes, error.what());
    }
}

void SourceIntake::AddFilesClick()
{
    std::vector<std::string> files;
    if (FDialogs.ChooseFiles(SourceDialogSettings(), files))
        ReportingErrors([&] { AddSourceFiles(files); });
}

void SourceIntake::AddFolderClick()
{
    std::string folder;
    if (FDialogs.ChooseFolder(folder))
        ReportingErrors([&] { AddSourceFolder(folder); });
}

void SourceIntake::AddDroppedPaths(const std::vector<std::string>& Paths)
{
    ReportingErrors([&] {
        std::vector<std::string> batch;
        for (const std::string& path : Paths) {
            if (IsFolder(path)) {
                std::vector<std::string> found = ScanFolderSorted(path);
                batch.insert(batch.end(), found.begin(), found.end());
            } else {
                batch.push_back(path);
            }
        }
        AddSourceFiles(batch);
    });
}

void SourceIntake::AddSourceFile(const std::string& FileName)
{
    const int row = FList.ReserveRow();
    FList.SetCell(colFileName, row, FileName);
    FList.SetCell(colFileSize, row, FormatByteSize(GetFileSize64(FileName)));
    TVideoInfo info;
    bool found = false;
    try {
        found = ProbeVideoHeader(FileName, info);
    } catch (...) {
        // The row must not show another file's properties while the error is reported.
        WriteUnknown(FList, row);
        throw;
    }
    if (found) {
        FList.SetCell(colResolution, row, FormatResolution(info.Width, info.Height));
        FList.SetCell(colAspectRatio, row, FormatAspectRatio(info.AspectRatio));
        FList.SetCell(colFrameRate, row, FormatFrameRate(info.FrameRate));
        FList.SetCell(colBitRate, row, FormatBitRate(info.BitRate));
    } else {
        WriteUnknown(FList, row);
    }
    FList.SetRow(row);
}

void SourceIntake::AddSourceFiles(const std::vector<std::string>& FileNames)
{
    std::vector<std::string> batch = FileNames;
    SortPaths(batch, FCollation);
    // Views catch up once the batch is in, or stopped.
    const SourceListUpdate update(FList);
    for (const std::string& name : batch)
        AddSourceFile(name);
}

void SourceIntake::AddSourceFolder(const std::string& Folder)
{
    // The browser's answer may carry blanks around the folder; a dropped path is taken as it is.
    AddSourceFiles(ScanFolderSorted(TrimBlanks(Folder)));
}

std::vector<std::string> SourceIntake::ScanFolderSorted(const std::string& Folder)
{
    std::vector<std::string> found;
    if (!Folder.empty())
        ScanFolder(Folder, found);
    SortPathsDroppingDuplicates(found, FCollation);
    return found;
}

} // namespace splicora
