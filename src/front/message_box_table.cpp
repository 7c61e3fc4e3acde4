// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_box_table.h"

#include "messages.h"
#include "program_info.h"
#include "translations.h"

#include <algorithm>

namespace splicora
{

namespace
{

// Every box built here has the single Ok button, and Ok is also its default answer; only the
// caption, text, kind and icon vary.
MessageBoxData OkBox(BoxKind Kind, std::string Caption, const std::string& Text, BoxIcon Icon)
{
    return {Kind, std::move(Caption), Text, Icon, BoxButtons::Ok, BoxAnswer::Ok};
}

} // namespace

MessageBoxData ErrorBox(const std::string& Text)
{
    return OkBox(BoxKind::Error, Translated(TextId::ErrorCaption), Text, BoxIcon::Error);
}

MessageBoxData InformationBox(const std::string& Text)
{
    return OkBox(BoxKind::Information, Translated(TextId::InformationCaption), Text, BoxIcon::Information);
}

MessageBoxData WarningBox(const std::string& Text)
{
    return OkBox(BoxKind::Warning, Translated(TextId::WarningCaption), Text, BoxIcon::Warning);
}

// The default button follows YesByDefault: false makes No the default, so a question asked with
// false is declined by just pressing Enter.
MessageBoxData QuestionBox(const std::string& Text, bool YesByDefault)
{
    return {.Kind = BoxKind::Question,
            .Caption = Translated(TextId::QuestionCaption),
            .Text = Text,
            .Icon = BoxIcon::Question,
            .Buttons = BoxButtons::YesNo,
            .DefaultButton = YesByDefault ? BoxAnswer::Yes : BoxAnswer::No};
}

MessageBoxData StandardErrorBox(const std::string& Message, const std::string& Path)
{
    // Unlike the other boxes, the caption is the application title rather than a translated
    // caption, and StandardErrorText combines Message and Path into the text.
    return OkBox(BoxKind::StandardError, ApplicationTitle, StandardErrorText(Message, Path), BoxIcon::Error);
}

// Each failure up to MostListedFailures gets its own paragraph: its standard error text, then a
// line saying whether it stayed in the list or was not added. Failures past that limit are only
// counted. For example, if three failures lie past the limit and one of them was kept, the text
// ends with "2" plus MoreFilesNotAdded and "1" plus MoreFilesKeptUnknown. An empty Failures yields
// an empty text.
MessageBoxData FileFailuresBox(const std::vector<FileFailure>& Failures)
{
    std::string text;
    const auto addParagraph = [&text](const std::string& Paragraph) {
        // The blank-line separator goes only between paragraphs, so the text never begins with
        // one.
        if (!text.empty())
            text += "\r\n\r\n";
        text += Paragraph;
    };
    const std::size_t listed = std::min(Failures.size(), MostListedFailures);
    for (std::size_t i = 0; i < listed; ++i) {
        const FileFailure& failure = Failures[i];
        addParagraph(StandardErrorText(failure.Reason, failure.Path) + "\r\n" +
                     (failure.KeptInList ? english::FileKeptUnknown : english::FileNotAdded));
    }
    // A box taller than the screen would hide its own button: the rest are counted.
    const auto kept = static_cast<std::size_t>(
        std::count_if(Failures.begin() + static_cast<std::ptrdiff_t>(listed), Failures.end(),
                      [](const FileFailure& Failure) { return Failure.KeptInList; }));
    // The unlisted failures that were not kept in the list, which is the remainder once the listed
    // and kept ones are subtracted.
    const std::size_t dropped = Failures.size() - listed - kept;
    if (dropped > 0)
        addParagraph(std::to_string(dropped) + english::MoreFilesNotAdded);
    if (kept > 0)
        addParagraph(std::to_string(kept) + english::MoreFilesKeptUnknown);
    return OkBox(BoxKind::StandardError, ApplicationTitle, text, BoxIcon::Error);
}

void ShowError(BoxPort& Boxes, const std::string& Text)
{
    Boxes.ShowBox(ErrorBox(Text));
}

void ShowInformation(BoxPort& Boxes, const std::string& Text)
{
    Boxes.ShowBox(InformationBox(Text));
}

void ShowWarning(BoxPort& Boxes, const std::string& Text)
{
    Boxes.ShowBox(WarningBox(Text));
}

bool AskQuestion(BoxPort& Boxes, const std::string& Text, bool YesByDefault)
{
    // Only a Yes counts as consent; any other answer the port returns reads as No.
    return Boxes.ShowBox(QuestionBox(Text, YesByDefault)) == BoxAnswer::Yes;
}

void ShowStandardError(BoxPort& Boxes, const std::string& Message, const std::string& Path)
{
    Boxes.ShowBox(StandardErrorBox(Message, Path));
}

void ShowFileFailures(BoxPort& Boxes, const std::vector<FileFailure>& Failures)
{
    Boxes.ShowBox(FileFailuresBox(Failures));
}

} // namespace splicora
