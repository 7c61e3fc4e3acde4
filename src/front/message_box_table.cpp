#include "message_box_table.h"

#include "dialog_texts.h"
#include "program_info.h"

namespace splicora
{

namespace
{

// The Windows flags the table is written in.
constexpr std::uint32_t MbYesNo = 0x04;
constexpr std::uint32_t MbIconError = 0x10;
constexpr std::uint32_t MbIconQuestion = 0x20;
constexpr std::uint32_t MbIconWarning = 0x30;
constexpr std::uint32_t MbIconInformation = 0x40;
constexpr std::uint32_t MbDefButton2 = 0x100;

MessageBoxData OkBox(BoxKind Kind, std::string Caption, const std::string& Text, BoxIcon Icon,
                     std::uint32_t IconFlag)
{
    return {Kind, std::move(Caption), Text, Icon, BoxButtons::Ok, BoxAnswer::Ok, IconFlag};
}

} // namespace

MessageBoxData ErrorBox(const std::string& Text)
{
    return OkBox(BoxKind::Error, DialogText(dtErrorCaption), Text, BoxIcon::Error, MbIconError);
}

MessageBoxData InformationBox(const std::string& Text)
{
    return OkBox(BoxKind::Information, DialogText(dtInformationCaption), Text, BoxIcon::Information,
                 MbIconInformation);
}

MessageBoxData WarningBox(const std::string& Text)
{
    return OkBox(BoxKind::Warning, DialogText(dtWarningCaption), Text, BoxIcon::Warning, MbIconWarning);
}

MessageBoxData QuestionBox(const std::string& Text, bool YesByDefault)
{
    return {BoxKind::Question,
            DialogText(dtQuestionCaption),
            Text,
            BoxIcon::Question,
            BoxButtons::YesNo,
            YesByDefault ? BoxAnswer::Yes : BoxAnswer::No,
            MbYesNo | MbIconQuestion | (YesByDefault ? 0 : MbDefButton2)};
}

MessageBoxData StandardErrorBox(const std::string& Message)
{
    return OkBox(BoxKind::StandardError, ApplicationTitle, StandardErrorText(Message), BoxIcon::Error,
                 MbIconError);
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
