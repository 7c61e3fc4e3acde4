// SPDX-License-Identifier: GPL-3.0-or-later
// Getting sources into the source list: the "Add file(s)" and "Add folder" flows, a drop, a DVD's
// titles, and the rows each gets (name, size, the probe's picture texts).
#pragma once

#include "message_box_table.h"
#include "ports.h"
#include "source_list.h"

#include <string>
#include <vector>

namespace splicora
{

// The settings of the open dialog for the sources and the save dialog for the target: the four
// filters, the first shown for the sources, "MPG Files (*.MPG)" for the target.
FileDialogSettings SourceDialogSettings();
FileDialogSettings TargetDialogSettings();

// A list row made of pieces of files: a DVD title.
struct PieceSource {
    std::string Name; // the list's text, e.g. "VIDEO_TS · title 3"
    std::string Tip;  // the tip on the name: the DVD folder's full path
    PieceList Pieces;
};

class SourceIntake
{
public:
    SourceIntake(SourceList& List, DialogPort& Dialogs, BoxPort& Boxes, PathCollation& Collation);

    // The buttons: show the dialog, then add what was chosen; a cancelled dialog changes nothing.
    void AddFiles();
    void AddFolder();
    // Files and folders dropped on the list, as one batch: folders scanned as "Add folder" does,
    // sorted once with the files and added as "Add file(s)" adds them. The program's command line
    // comes this way too.
    void AddDroppedPaths(const std::vector<std::string>& Paths);

    // One file. A file that is not there gets no row and throws IoError FileNotFound; a file the
    // probe cannot read keeps its row (path, size, "?" in the other cells), becomes current, and
    // the probe's IoError passes out.
    void AddSourceFile(const std::string& FileName);
    // A batch, sorted, added to its end whatever fails on the way; then one standard error box
    // lists each file that failed, with its reason.
    void AddSourceFiles(const std::vector<std::string>& FileNames);
    // The same for a batch whose order is its own (a DVD's parts in play order): not sorted.
    void AddSourceFilesInOrder(const std::vector<std::string>& FileNames);
    // Every accepted file of the tree under Folder, leading and trailing blanks of Folder trimmed.
    void AddSourceFolder(const std::string& Folder);
    // Adds the sources in the order given as one batch of the list (not sorted), each below the
    // last as AddSourceFilesInOrder adds files; a source whose first file cannot be probed keeps
    // its row with "?" as for files; then one standard error box lists each that failed, with its
    // reason. A source without pieces gets no row.
    void AddPieceSources(const std::vector<PieceSource>& Sources);

private:
    // Every accepted file under Folder, sorted, without duplicates.
    std::vector<std::string> ScanFolderSorted(const std::string& Folder);
    // The two steps of AddSourceFile: a file that is not there throws before it has a row; then
    // Row, reserved for the file, is filled, and kept when the probe fails.
    static void RefuseMissingFile(const std::string& FileName);
    void FillRow(const std::string& FileName, int Row);
    // Adds the batch, in the order given, as one update of the list; the files that failed.
    std::vector<FileFailure> AddBatch(const std::vector<std::string>& FileNames);
    std::vector<FileFailure> AddPieceBatch(const std::vector<PieceSource>& Sources);
    // Row, reserved for Source, is filled, and kept when the probe fails.
    void FillPieceRow(const PieceSource& Source, int Row);
    template <typename Work>
    void ReportingErrors(Work&& DoWork);

    SourceList& list;
    DialogPort& dialogs;
    BoxPort& boxes;
    PathCollation& collation;
};

} // namespace splicora
