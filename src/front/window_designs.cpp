#include "window_designs.h"

#include "about_lines.h"
#include "dialog_texts.h"
#include "file_helpers.h"
#include "program_info.h"

#include <algorithm>
#include <stdexcept>

namespace splicora
{

namespace
{

constexpr FontDesign Bold{.Bold = true};
constexpr FontDesign Link{.Underline = true};

// An 89 x 49 button with its picture above the caption, in the column right of the grid.
constexpr ControlDesign PictureButton(int Role, const char* Name, const char* Caption, int Top, int TabOrder,
                                      const char* Picture, bool Enabled = true)
{
    return {Role, Name,   ControlKind::PictureButton, Caption, {696, Top, 89, 49}, false, TabOrder, Enabled,
            {},   Picture};
}

using namespace main_role;
constexpr ControlDesign MainControls[] = {
    {ListCaption, "LSource", ControlKind::Label, "List of files to merge:", {16, 16, 101, 13}, true},
    {SourceGrid, "SGSource", ControlKind::SourceGrid, "", {16, 32, 674, 442}, false, 0},
    PictureButton(AddFiles, "BBAddFile", "Add file(s)", 32, 1, "add_file"),
    PictureButton(AddFolder, "BBAddFolder", "Add folder", 88, 2, "add_folder"),
    PictureButton(AddDvd, "BBAddDVD", "Add DVD", 144, 3, "add_dvd"),
    PictureButton(MoveUp, "BBMoveUp", "Move up", 200, 4, "move_up"),
    PictureButton(MoveDown, "BBMoveDown", "Move down", 256, 5, "move_down"),
    PictureButton(RemoveFile, "BBRemoveFile", "Remove file", 312, 6, "remove_file"),
    PictureButton(ClearList, "BBClear", "Clear list", 368, 7, "clear_list"),
    // "Preview" has nothing behind it in this program.
    PictureButton(Preview, "BBPreview", "Preview", 424, 8, "preview", false),
    {ListRule, "Bevel1", ControlKind::Rule, "", {16, 480, 769, 9}},
    {TargetCaption, "LTarget", ControlKind::Label, "Target file:", {16, 496, 53, 13}, true},
    {TargetPath, "ETarget", ControlKind::TextBox, "", {16, 512, 674, 21}, false, 9},
    {BrowseTarget, "BBBrowse", ControlKind::Button, "Browse", {696, 512, 89, 25}, false, 10},
    {TargetRule, "Bevel2", ControlKind::Rule, "", {16, 544, 769, 9}},
    {main_role::HomePageLink,
     "LWeb",
     ControlKind::LinkLabel,
     HomePageUrl,
     {16, 568, 58, 13},
     true,
     -1,
     true,
     Link},
    {MergeFiles, "BBMerge", ControlKind::Button, "Merge files", {696, 560, 89, 25}, false, 11, true, Bold},
};

constexpr ControlDesign ProgressControls[] = {
    {progress_role::FileBarCaption, "LFile", ControlKind::Label, "File progress:", {16, 16, 65, 13}, true},
    {progress_role::FileBar, "PBFile", ControlKind::ProgressBar, "", {16, 32, 569, 17}, false, 0},
    {progress_role::TotalBarCaption, "LTotal", ControlKind::Label, "Total progress:", {16, 64, 73, 13}, true},
    {progress_role::TotalBar, "PBTotal", ControlKind::ProgressBar, "", {16, 80, 569, 17}, false, 1},
    // The source and the target path stand on the lines of the two captions.
    {progress_role::SourceShown, "LSource", ControlKind::PathLabel, "", {112, 16, 473, 13}},
    {progress_role::TargetShown, "LTarget", ControlKind::PathLabel, "", {112, 64, 473, 13}},
    {progress_role::HomePageLink,
     "LWeb",
     ControlKind::LinkLabel,
     HomePageUrl,
     {16, 120, 58, 13},
     true,
     -1,
     true,
     Link},
    {progress_role::Cancel, "BBCancel", ControlKind::Button, "Cancel", {512, 112, 73, 25}, false, 2},
};

// The texts come from the About lines in the language in use; the labels fit them.
constexpr ControlDesign AboutControls[] = {
    {about_role::TitleLine, "Label1", ControlKind::Label, "", {64, 16, 0, 0}, true, -1, true, {14, true}},
    {about_role::VersionLine, "Label2", ControlKind::Label, "", {64, 45, 0, 0}, true, -1, true, {10, true}},
    {about_role::FreewareLine, "Label3", ControlKind::Label, "", {64, 72, 0, 0}, true},
    {about_role::CopyrightLine, "Label4", ControlKind::Label, "", {64, 96, 0, 0}, true},
    {about_role::WebCaption, "Label5", ControlKind::Label, "", {64, 116, 0, 0}, true},
    {about_role::WebLink, "Label6", ControlKind::LinkLabel, "", {104, 116, 0, 0}, true, -1, true, Link},
    {about_role::EmailCaption, "Label7", ControlKind::Label, "", {64, 136, 0, 0}, true},
    {about_role::EmailLink, "Label8", ControlKind::LinkLabel, "", {104, 136, 0, 0}, true, -1, true, Link},
    {about_role::Ok, "Button1", ControlKind::Button, "", {96, 168, 75, 25}, false, 0},
    {about_role::ProgramIcon, "Image1", ControlKind::ProgramIcon, "", {16, 16, 32, 32}},
};

// The texts come from the DVD texts and the dialog texts in the language in use.
constexpr ControlDesign DvdControls[] = {
    {.Role = dvd_role::ChooseLine,
     .Name = "LTitleSets",
     .Kind = ControlKind::Label,
     .Caption = "",
     .Place = {16, 16, 136, 13},
     .FitsText = true},
    {.Role = dvd_role::TitleSetGrid,
     .Name = "LVTitleSets",
     .Kind = ControlKind::TitleSetGrid,
     .Caption = "",
     .Place = {16, 32, 608, 185},
     .TabOrder = 0},
    {.Role = dvd_role::Ok,
     .Name = "BBOk",
     .Kind = ControlKind::Button,
     .Caption = "",
     .Place = {468, 232, 75, 25},
     .TabOrder = 1},
    {.Role = dvd_role::Cancel,
     .Name = "BBCancel",
     .Kind = ControlKind::Button,
     .Caption = "",
     .Place = {549, 232, 75, 25},
     .TabOrder = 2},
};

constexpr WindowDesign MainDesign{"FMain", 800, 600, "Tahoma", 11, MainControls};
constexpr WindowDesign ProgressDesign{"FMerge", 600, 152, "Tahoma", 11, ProgressControls};
constexpr WindowDesign AboutDesign{"FAbout", 280, 208, "Tahoma", 11, AboutControls};
constexpr WindowDesign DvdDesign{"FDvd", 640, 272, "Tahoma", 11, DvdControls};

// Each table lists its roles in order, so a role finds its row at once.
constexpr bool RolesInOrder(std::span<const ControlDesign> Controls)
{
    for (std::size_t i = 0; i < Controls.size(); ++i)
        if (Controls[i].Role != static_cast<int>(i))
            return false;
    return true;
}
static_assert(RolesInOrder(MainControls) && RolesInOrder(ProgressControls) && RolesInOrder(AboutControls) &&
              RolesInOrder(DvdControls));

// The room the layout leaves between a caption and its link.
constexpr int LinkGap = 4;

} // namespace

const ControlDesign& WindowDesign::Control(int Role) const
{
    if (Role < 0 || static_cast<std::size_t>(Role) >= Controls.size())
        throw std::out_of_range(std::string(Name) + " has no control " + std::to_string(Role));
    return Controls[static_cast<std::size_t>(Role)];
}

std::vector<const ControlDesign*> WindowDesign::TabOrder() const
{
    std::vector<const ControlDesign*> ordered;
    for (const ControlDesign& control : Controls)
        if (control.TabOrder >= 0)
            ordered.push_back(&control);
    std::sort(ordered.begin(), ordered.end(),
              [](const ControlDesign* A, const ControlDesign* B) { return A->TabOrder < B->TabOrder; });
    return ordered;
}

const WindowDesign& MainWindowDesign()
{
    return MainDesign;
}

const WindowDesign& ProgressWindowDesign()
{
    return ProgressDesign;
}

const WindowDesign& AboutBoxDesign()
{
    return AboutDesign;
}

const WindowDesign& DvdTitleSetsDesign()
{
    return DvdDesign;
}

std::string DvdTitleSetsText(int Role)
{
    switch (Role) {
    case dvd_role::ChooseLine:
        return DvdText(dvChooseLine);
    case dvd_role::Ok:
        return DialogText(dtOk);
    case dvd_role::Cancel:
        return DvdText(dvCancel);
    }
    return {};
}

std::string AboutText(const AboutLines& Lines, int Role)
{
    switch (Role) {
    case about_role::TitleLine:
        return Lines.Title;
    case about_role::VersionLine:
        return Lines.Version;
    case about_role::FreewareLine:
        return Lines.Freeware;
    case about_role::CopyrightLine:
        return Lines.Copyright;
    case about_role::WebCaption:
        return Lines.WebCaption;
    case about_role::WebLink:
        return Lines.WebAddress;
    case about_role::EmailCaption:
        return Lines.EmailCaption;
    case about_role::EmailLink:
        return Lines.EmailAddress;
    case about_role::Ok:
        return Lines.OkButton;
    }
    return {};
}

AboutFit FitAboutBox(int WidestTextRight)
{
    const ControlDesign& ok = AboutDesign.Control(about_role::Ok);
    const int leftMargin = AboutDesign.Control(about_role::ProgramIcon).Place.Left;
    const int width = std::max(AboutDesign.ClientWidth, WidestTextRight + leftMargin);
    return {width, ok.Place.Left + (width - AboutDesign.ClientWidth) / 2};
}

int AboutLinkLeft(int WidestCaptionRight)
{
    return std::max(AboutDesign.Control(about_role::WebLink).Place.Left, WidestCaptionRight + LinkGap);
}

std::string MainWindowCaption(const std::string& Version)
{
    return std::string(ApplicationTitle) + " " + ShortVersion(Version);
}

} // namespace splicora
