// SPDX-License-Identifier: GPL-3.0-or-later
#include "intake.h"

#include "file_helpers.h"
#include "file_io.h"
#include "folder_scan.h"
#include "message_box_table.h"
#include "messages.h"
#include "path_batch.h"
#include "platform.h"
#include "probe.h"
#include "quantity_texts.h"

#include <exception>
#include <optional>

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

// What a new row shows in Column for the source Name of Size bytes; Picture is null where the
// probe found none.
std::string SourceCellText(source_column::Column Column, const std::string& Name, std::int64_t Size,
                           const PictureInfo* Picture)
{
    switch (Column) {
    case source_column::FileName:
        return Name;
    case source_column::FileSize:
        return FormatByteSize(Size);
    case source_column::Resolution:
        return Picture ? FormatResolution(Picture->Width, Picture->Height) : english::Unknown;
    case source_column::AspectRatio:
        return Picture ? FormatAspectRatio(Picture->AspectRatio) : english::Unknown;
    case source_column::FrameRate:
        return Picture ? FormatFrameRate(Picture->FrameRate) : english::Unknown;
    case source_column::BitRate:
        return Picture ? FormatBitRate(Picture->BitRate) : english::Unknown;
    case source_column::Count:
        break;
    }
    return {};
}

void WriteRow(SourceList& List, int Row, const std::string& Name, std::int64_t Size,
              const PictureInfo* Picture)
{
    for (const SourceColumnDesign& column : SourceColumns)
        List.SetCell(column.Key, Row, SourceCellText(column.Key, Name, Size, Picture));
}

// The box's line for a source of pieces that failed: its name, then the file the error is about.
std::string FailedSourceName(const PieceSource& Source, const std::exception& Error)
{
    const auto* ioError = dynamic_cast<const IoError*>(&Error);
    if (!ioError || ioError->Path().empty())
        return Source.Name;
    return Source.Name + "\r\n" + ioError->Path();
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
    : list(List), dialogs(Dialogs), boxes(Boxes), collation(Collation)
{
}

template <typename Work>
void SourceIntake::ReportingErrors(Work&& DoWork)
{
    try {
        DoWork();
    } catch (const std::exception& error) {
        ShowStandardError(boxes, error.what());
    }
}

void SourceIntake::AddFiles()
{
    if (const auto files = dialogs.ChooseFiles(SourceDialogSettings()))
        ReportingErrors([&] { AddSourceFiles(*files); });
}

void SourceIntake::AddFolder()
{
    if (const auto folder = dialogs.ChooseFolder())
        ReportingErrors([&] { AddSourceFolder(*folder); });
}

void SourceIntake::AddDroppedPaths(const std::vector<std::string>& Paths)
{
    ReportingErrors([&] {
        std::vector<std::string> batch;
        for (const std::string& path : Paths) {
            if (platform::KindOfPath(path) == platform::PathKind::Folder) {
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
    RefuseMissingFile(FileName);
    FillRow(FileName, list.ReserveRow());
}

void SourceIntake::RefuseMissingFile(const std::string& FileName)
{
    // A row for a file that is not there would only be merged into an error.
    if (platform::KindOfPath(FileName) == platform::PathKind::Missing)
        throw IoError(IoCode::FileNotFound, FileName);
}

void SourceIntake::FillRow(const std::string& FileName, int Row)
{
    const std::int64_t size = GetFileSize64(FileName);
    std::optional<PictureInfo> info;
    try {
        info = ProbeVideoHeader(FileName);
    } catch (...) {
        // The Row must not show another file's properties; being current, it keeps the rest of a
        // batch below it.
        WriteRow(list, Row, FileName, size, nullptr);
        list.SetRow(Row);
        throw;
    }
    WriteRow(list, Row, FileName, size, info ? &*info : nullptr);
    list.SetRow(Row);
}

void SourceIntake::FillPieceRow(const PieceSource& Source, int Row)
{
    // The pieces go with the row before anything can fail: a row that keeps "?" is still merged.
    list.SetPieces(Row, Source.Pieces, Source.Tip);
    const std::int64_t size = PiecesByteCount(Source.Pieces);
    std::optional<PictureInfo> info;
    try {
        info = ProbeVideoHeader(Source.Pieces);
    } catch (...) {
        WriteRow(list, Row, Source.Name, size, nullptr);
        list.SetRow(Row);
        throw;
    }
    WriteRow(list, Row, Source.Name, size, info ? &*info : nullptr);
    list.SetRow(Row);
}

void SourceIntake::AddPieceSources(const std::vector<PieceSource>& Sources)
{
    const std::vector<FileFailure> failures = AddPieceBatch(Sources);
    if (!failures.empty())
        ShowFileFailures(boxes, failures);
}

std::vector<FileFailure> SourceIntake::AddPieceBatch(const std::vector<PieceSource>& Sources)
{
    std::vector<FileFailure> failures;
    const SourceListUpdate update(list);
    for (const PieceSource& source : Sources) {
        // Without pieces the row would stand for a file named as the title.
        if (source.Pieces.empty() || source.Name.empty()) {
            failures.push_back({source.Name, english::SourceWithoutBytes, false});
            continue;
        }
        try {
            FillPieceRow(source, list.ReserveRow());
        } catch (const std::exception& error) {
            failures.push_back({FailedSourceName(source, error), error.what(), true});
        }
    }
    return failures;
}

void SourceIntake::AddSourceFiles(const std::vector<std::string>& FileNames)
{
    std::vector<std::string> batch = FileNames;
    SortPaths(batch, collation);
    AddSourceFilesInOrder(batch);
}

void SourceIntake::AddSourceFilesInOrder(const std::vector<std::string>& FileNames)
{
    const std::vector<FileFailure> failures = AddBatch(FileNames);
    if (!failures.empty())
        ShowFileFailures(boxes, failures);
}

std::vector<FileFailure> SourceIntake::AddBatch(const std::vector<std::string>& FileNames)
{
    std::vector<FileFailure> failures;
    // Views catch up once the batch is in, before any box shows.
    const SourceListUpdate update(list);
    for (const std::string& name : FileNames) {
        bool rowKept = false;
        try {
            RefuseMissingFile(name);
            const int row = list.ReserveRow();
            rowKept = true;
            FillRow(name, row);
        } catch (const std::exception& error) {
            failures.push_back({name, error.what(), rowKept});
        }
    }
    return failures;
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
    SortPathsDroppingDuplicates(found, collation);
    return found;
}

} // namespace splicora
