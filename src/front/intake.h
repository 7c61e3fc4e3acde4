// Getting files into the source list: the "Add file(s)" and "Add folder" flows, a drop, and the
// rows each file gets (path, size, the probe's picture texts).
#pragma once

#include "ports.h"
#include "source_list.h"

#include <string>
#include <vector>

namespace splicora
{

// The settings of the dialogs for the sources (ODSource) and the target (SDTarget): the four
// filters, the first shown for the sources, "MPG Files (*.MPG)" for the target.
FileDialogSettings SourceDialogSettings();
FileDialogSettings TargetDialogSettings();

class SourceIntake
{
public:
    SourceIntake(SourceList& List, DialogPort& Dialogs, BoxPort& Boxes, PathCollation& Collation);

    // The buttons: show the dialog, then add what was chosen; a cancelled dialog changes nothing.
    // An error that stops the batch ends in the standard error box.
    void AddFilesClick();
    void AddFolderClick();
    // Files and folders dropped on the list, as one batch: folders scanned as "Add folder" does,
    // sorted once with the files and added as "Add file(s)" adds them. Errors as for the buttons.
    void AddDroppedPaths(const std::vector<std::string>& Paths);

    // The entry points. An I/O error of the probe stops the batch and passes out as IoError: the
    // failed file keeps its path and size, "?" in its other cells, and does not become current.
    void AddSourceFile(const std::string& FileName);
    void AddSourceFiles(const std::vector<std::string>& FileNames);
    // Every accepted file of the tree under Folder, leading and trailing blanks of Folder trimmed.
    void AddSourceFolder(const std::string& Folder);

private:
    // Every accepted file under Folder, sorted, without duplicates.
    std::vector<std::string> ScanFolderSorted(const std::string& Folder);
    template <typename Work>
    void ReportingErrors(Work&& DoWork);

    SourceList& FList;
    DialogPort& FDialogs;
    BoxPort& FBoxes;
    PathCollation& FCollation;
};

} // namespace splicora
