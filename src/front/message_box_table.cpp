#include "message_box_table.h"

#include "dialog_texts.h"
#include "program_info.h"

namespace splicora
{

namespace
{

MessageBoxData OkBox(BoxKind Kind, std::string Caption, const std::string& Text, BoxIcon Icon)
{
    return {Kind, std::move(Caption), Text, Icon, BoxButtons::Ok, BoxAnswer::Ok};
}

} // namespace

MessageBoxData ErrorBox(const std::string& Text)
{
    return OkBox(BoxKind::Error, DialogText(dtErrorCaption), Text, BoxIcon::Error);
}

MessageBoxData InformationBox(const std::string& Text)
{
    return OkBox(BoxKind::Information, DialogText(dtInformationCaption), Text, BoxIcon::Information);
}

MessageBoxData WarningBox(const std::string& Text)
{
    return OkBox(BoxKind::Warning, DialogText(dtWarningCaption), Text, BoxIcon::Warning);
}

MessageBoxData QuestionBox(const std::string& Text, bool YesByDefault)
{
    return {BoxKind::Question,
            DialogText(dtQuestionCaption),
            Text,
            BoxIcon::Question,
            BoxButtons::YesNo,
            YesByDefault ? BoxAnswer::Yes : BoxAnswer::No};
}

MessageBoxData StandardErrorBox(const std::string& Message)
{
    return OkBox(BoxKind::StandardError, ApplicationTitle, StandardErrorText(Message), BoxIcon::Error);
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
    return Boxes.ShowBox(QuestionBox(Text, YesByDefault)) == BoxAnswer::Yes;
}

void ShowStandardError(BoxPort& Boxes, const std::string& Message)
{
    Boxes.ShowBox(StandardErrorBox(Message));
}

} // namespace splicora
