// SPDX-License-Identifier: GPL-3.0-or-later
// The small interfaces through which the front layer and the windows reach what each toolkit draws
// or the system offers: message boxes, file dialogs, path collation, links and the clock. Every
// front end implements them and hands its windows the bundle at start-up; tests hand them fakes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace splicora
{

struct MessageBoxData;
enum class BoxAnswer;

// Shows a modal message box as described and returns the button chosen.
class BoxPort
{
public:
    virtual ~BoxPort() = default;
    virtual BoxAnswer ShowBox(const MessageBoxData& Box) = 0;
};

// One description|pattern pair of a file dialog's filter list, such as "VOB Files (*.VOB)" and
// "*.VOB". Patterns are written the Windows way: "*.*" matches every file.
struct FileFilter {
    std::string Description;
    std::string Pattern;
    friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

struct FileDialogSettings {
    std::vector<FileFilter> Filters;
    // The filter shown first, counted from 0.
    int FilterIndex = 0;
};

// The system's file and folder dialogs. Each gives back none when the user cancels. Paths come
// back exactly as the system names the files.
class DialogPort
{
public:
    virtual ~DialogPort() = default;
    // An open-file dialog for one or more existing files (multiple selection, resizable,
    // read-only box hidden). None also when no file was chosen.
    virtual std::optional<std::vector<std::string>> ChooseFiles(const FileDialogSettings& Settings) = 0;
    // A save-file dialog that asks no question when the file exists and adds no extension.
    virtual std::optional<std::string> ChooseSaveFile(const FileDialogSettings& Settings) = 0;
    // The folder browser: file-system folders only, no button for making a new folder.
    virtual std::optional<std::string> ChooseFolder() = 0;
};

// The order of paths in a batch: case-insensitive, locale-aware, digits compared as numbers
// (Qt: QCollator; Windows: CompareStringEx). Paths it calls equal are ordered by their exact
// text by the caller.
class PathCollation
{
public:
    virtual ~PathCollation() = default;
    // Negative when A sorts before B, 0 when the collation calls them equal, positive after.
    virtual int Compare(const std::string& A, const std::string& B) = 0;
};

class ClockPort
{
public:
    virtual ~ClockPort() = default;
    // The current local date and time in days, the fraction being the time of day.
    virtual double Now() = 0;
    // A steady count of milliseconds for pacing repaints; only differences mean anything.
    virtual std::int64_t Milliseconds() = 0;
};

// Hands a web or mail link to the desktop. The windows open links through it, so tests see what
// would be opened without starting a browser.
class LinkPort
{
public:
    virtual ~LinkPort() = default;
    // True when the desktop accepted the link; the windows ignore the answer.
    virtual bool OpenLink(const std::string& Target) = 0;
};

// The clock of the system, for front ends that need nothing else.
class SystemClock : public ClockPort
{
public:
    double Now() override;
    std::int64_t Milliseconds() override;
};

// The ports a window of the program works with; start-up hands it the system's, tests their own.
struct Ports {
    BoxPort& Boxes;
    DialogPort& Dialogs;
    PathCollation& Collation;
    LinkPort& Links;
    ClockPort& Clock;
};

} // namespace splicora
