// SPDX-License-Identifier: GPL-3.0-or-later
// The program's four message boxes and the application's standard error box, as data a front end
// draws, and the calls the rest of the program makes through a BoxPort.
#pragma once

#include "ports.h"

#include <string>
#include <vector>

namespace splicora
{

enum class BoxKind { Error, Information, Warning, Question, StandardError };
enum class BoxIcon { Error, Information, Warning, Question };
enum class BoxButtons { Ok, YesNo };
// None: the box was closed without a button.
enum class BoxAnswer { None, Ok, Yes, No };

struct MessageBoxData {
    BoxKind Kind = BoxKind::Error;
    // Translated into the language in use; the application title for the standard error box.
    std::string Caption;
    // UTF-8; lines break at CR LF.
    std::string Text;
    BoxIcon Icon = BoxIcon::Error;
    BoxButtons Buttons = BoxButtons::Ok;
    BoxAnswer DefaultButton = BoxAnswer::Ok;
};

// The boxes as the table gives them, for the language in use at the call.
MessageBoxData ErrorBox(const std::string& Text);
MessageBoxData InformationBox(const std::string& Text);
MessageBoxData WarningBox(const std::string& Text);
// Yes and No; No is the default button unless YesByDefault.
MessageBoxData QuestionBox(const std::string& Text, bool YesByDefault);
// An error's message with the full-stop rule applied, the application title as caption; the path
// of the file it is about, when it names one, on the next line.
MessageBoxData StandardErrorBox(const std::string& Message, const std::string& Path = {});

// A file of a batch that failed, why, and whether it kept a row (path and size, "?" for its
// picture) that will be merged like any other.
struct FileFailure {
    std::string Path;
    std::string Reason;
    bool KeptInList = false;
};
// The most files one box lists; the rest are counted on the last lines.
inline constexpr std::size_t MostListedFailures = 10;
// One standard error box for the files of a batch that failed: each reason (full-stop rule
// applied), its file's path and what became of the file on the next lines, a blank line between
// files.
MessageBoxData FileFailuresBox(const std::vector<FileFailure>& Failures);

// The four boxes and the standard error box over a front end's BoxPort.
void ShowError(BoxPort& Boxes, const std::string& Text);
void ShowInformation(BoxPort& Boxes, const std::string& Text);
void ShowWarning(BoxPort& Boxes, const std::string& Text);
// True exactly when the user chose Yes.
bool AskQuestion(BoxPort& Boxes, const std::string& Text, bool YesByDefault);
void ShowStandardError(BoxPort& Boxes, const std::string& Message, const std::string& Path = {});
void ShowFileFailures(BoxPort& Boxes, const std::vector<FileFailure>& Failures);

} // namespace splicora
