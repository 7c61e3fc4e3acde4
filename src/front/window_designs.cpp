// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_designs.h"

#include "about_lines.h"
#include "file_helpers.h"
#include "program_info.h"
#include "translations.h"

#include <algorithm>
#include <stdexcept>

namespace splicora
{

namespace
{

// Font overrides for single controls: only the named flag differs, and Points stays 0, which keeps
// the window's font size.
constexpr FontDesign Bold{.Bold = true};
constexpr FontDesign Link{.Underline = true};

// The column right of the grid holds 89 x 49 buttons with their picture above the caption.
constexpr DesignPlace ButtonColumn(int Top)
{
    // All picture buttons share x 696, which leaves a 6-pixel gap after the grid's right edge (16
    // + 674 = 690). The main table gives them tops 56 apart (32, 88, ... 424), so each 49-pixel
    // button is followed by a 7-pixel gap (32 + 49 = 81, next at 88).
    return {696, Top, 89, 49};
}

using namespace main_role;
// Rows follow main_role order, which the static_assert below enforces. TabOrder runs from 0 (the
// grid) to 11 (Merge files). The captions, rules and link keep -1, so TabOrder() leaves them out.
// The rules span 16 to 785 (16 + 769), the same right edge as the button column (696 + 89).
constexpr ControlDesign MainControls[] = {
    {.Role = ListCaption,
     .Name = "listCaption",
     .Kind = ControlKind::Label,
     .Caption = "List of files to merge:",
     .Place = {16, 16, 101, 13},
     .FitsText = true},
    {.Role = SourceGrid,
     .Name = "sourceGrid",
     .Kind = ControlKind::SourceGrid,
     .Place = {16, 32, 674, 442},
     .TabOrder = 0},
    {.Role = AddFiles,
     .Name = "addFiles",
     .Kind = ControlKind::PictureButton,
     .Caption = "Add file(s)",
     .Place = ButtonColumn(32),
     .TabOrder = 1,
     .Picture = "add_file"},
    {.Role = AddFolder,
     .Name = "addFolder",
     .Kind = ControlKind::PictureButton,
     .Caption = "Add folder",
     .Place = ButtonColumn(88),
     .TabOrder = 2,
     .Picture = "add_folder"},
    {.Role = AddDvd,
     .Name = "addDvd",
     .Kind = ControlKind::PictureButton,
     .Caption = "Add DVD",
     .Place = ButtonColumn(144),
     .TabOrder = 3,
     .Picture = "add_dvd"},
    {.Role = MoveUp,
     .Name = "moveUp",
     .Kind = ControlKind::PictureButton,
     .Caption = "Move up",
     .Place = ButtonColumn(200),
     .TabOrder = 4,
     .Picture = "move_up"},
    {.Role = MoveDown,
     .Name = "moveDown",
     .Kind = ControlKind::PictureButton,
     .Caption = "Move down",
     .Place = ButtonColumn(256),
     .TabOrder = 5,
     .Picture = "move_down"},
    {.Role = RemoveFile,
     .Name = "removeFile",
     .Kind = ControlKind::PictureButton,
     .Caption = "Remove file",
     .Place = ButtonColumn(312),
     .TabOrder = 6,
     .Picture = "remove_file"},
    {.Role = ClearList,
     .Name = "clearList",
     .Kind = ControlKind::PictureButton,
     .Caption = "Clear list",
     .Place = ButtonColumn(368),
     .TabOrder = 7,
     .Picture = "clear_list"},
    // "Preview" plays the current row in the preview window.
    {.Role = Preview,
     .Name = "preview",
     .Kind = ControlKind::PictureButton,
     .Caption = "Preview",
     .Place = ButtonColumn(424),
     .TabOrder = 8,
     .Picture = "preview"},
    {.Role = ListRule, .Name = "listRule", .Kind = ControlKind::Rule, .Place = {16, 480, 769, 9}},
    {.Role = TargetCaption,
     .Name = "targetCaption",
     .Kind = ControlKind::Label,
     .Caption = "Target file:",
     .Place = {16, 496, 53, 13},
     .FitsText = true},
    {.Role = TargetPath,
     .Name = "targetPath",
     .Kind = ControlKind::TextBox,
     .Place = {16, 512, 674, 21},
     .TabOrder = 9},
    {.Role = BrowseTarget,
     .Name = "browseTarget",
     .Kind = ControlKind::Button,
     .Caption = "Browse",
     .Place = {696, 512, 89, 25},
     .TabOrder = 10},
    {.Role = TargetRule, .Name = "targetRule", .Kind = ControlKind::Rule, .Place = {16, 544, 769, 9}},
    {.Role = main_role::HomePageLink,
     .Name = "homePageLink",
     .Kind = ControlKind::LinkLabel,
     .Caption = HomePageUrl,
     .Place = {16, 568, 58, 13},
     .FitsText = true,
     .Font = Link},
    {.Role = MergeFiles,
     .Name = "mergeFiles",
     .Kind = ControlKind::Button,
     .Caption = "Merge files",
     .Place = {696, 560, 89, 25},
     .TabOrder = 11,
     .Font = Bold},
};

// The two bars run from 16 to 585 (16 + 569), and Cancel ends on that same edge (512 + 73). The
// path labels start at 112, past the captions, on the caption lines. Only the bars and Cancel take
// part in the Tab order.
constexpr ControlDesign ProgressControls[] = {
    {.Role = progress_role::FileBarCaption,
     .Name = "fileBarCaption",
     .Kind = ControlKind::Label,
     .Caption = "File progress:",
     .Place = {16, 16, 65, 13},
     .FitsText = true},
    {.Role = progress_role::FileBar,
     .Name = "fileBar",
     .Kind = ControlKind::ProgressBar,
     .Place = {16, 32, 569, 17},
     .TabOrder = 0},
    {.Role = progress_role::TotalBarCaption,
     .Name = "totalBarCaption",
     .Kind = ControlKind::Label,
     .Caption = "Total progress:",
     .Place = {16, 64, 73, 13},
     .FitsText = true},
    {.Role = progress_role::TotalBar,
     .Name = "totalBar",
     .Kind = ControlKind::ProgressBar,
     .Place = {16, 80, 569, 17},
     .TabOrder = 1},
    // The source and the target path stand on the lines of the two captions.
    {.Role = progress_role::SourceShown,
     .Name = "sourceShown",
     .Kind = ControlKind::PathLabel,
     .Place = {112, 16, 473, 13}},
    {.Role = progress_role::TargetShown,
     .Name = "targetShown",
     .Kind = ControlKind::PathLabel,
     .Place = {112, 64, 473, 13}},
    {.Role = progress_role::HomePageLink,
     .Name = "homePageLink",
     .Kind = ControlKind::LinkLabel,
     .Caption = HomePageUrl,
     .Place = {16, 120, 58, 13},
     .FitsText = true,
     .Font = Link},
    {.Role = progress_role::Cancel,
     .Name = "cancel",
     .Kind = ControlKind::Button,
     .Caption = "Cancel",
     .Place = {512, 112, 73, 25},
     .TabOrder = 2},
};

// The texts come from the About lines in the language in use; the labels fit them.
constexpr ControlDesign AboutControls[] = {
    {.Role = about_role::TitleLine,
     .Name = "titleLine",
     .Kind = ControlKind::Label,
     .Place = {64, 16, 0, 0},
     .FitsText = true,
     .Font = {.Points = 14, .Bold = true}},
    {.Role = about_role::VersionLine,
     .Name = "versionLine",
     .Kind = ControlKind::Label,
     .Place = {64, 45, 0, 0},
     .FitsText = true,
     .Font = {.Points = 10, .Bold = true}},
    {.Role = about_role::FreewareLine,
     .Name = "freewareLine",
     .Kind = ControlKind::Label,
     .Place = {64, 72, 0, 0},
     .FitsText = true},
    {.Role = about_role::CopyrightLine,
     .Name = "copyrightLine",
     .Kind = ControlKind::Label,
     .Place = {64, 96, 0, 0},
     .FitsText = true},
    {.Role = about_role::WebCaption,
     .Name = "webCaption",
     .Kind = ControlKind::Label,
     .Place = {64, 116, 0, 0},
     .FitsText = true},
    {.Role = about_role::WebLink,
     .Name = "webLink",
     .Kind = ControlKind::LinkLabel,
     .Place = {104, 116, 0, 0},
     .FitsText = true,
     .Font = Link},
    {.Role = about_role::EmailCaption,
     .Name = "emailCaption",
     .Kind = ControlKind::Label,
     .Place = {64, 136, 0, 0},
     .FitsText = true},
    {.Role = about_role::EmailLink,
     .Name = "emailLink",
     .Kind = ControlKind::LinkLabel,
     .Place = {104, 136, 0, 0},
     .FitsText = true,
     .Font = Link},
    {.Role = about_role::Ok,
     .Name = "ok",
     .Kind = ControlKind::Button,
     .Place = {96, 168, 75, 25},
     .TabOrder = 0},
    {.Role = about_role::ProgramIcon,
     .Name = "programIcon",
     .Kind = ControlKind::ProgramIcon,
     .Place = {16, 16, 32, 32}},
};

// The texts come from the DVD texts and the dialog texts in the language in use.
constexpr ControlDesign DvdControls[] = {
    {.Role = dvd_role::ChooseLine,
     .Name = "chooseLine",
     .Kind = ControlKind::Label,
     .Place = {16, 16, 136, 13},
     .FitsText = true},
    {.Role = dvd_role::TitleSetGrid,
     .Name = "titleSetGrid",
     .Kind = ControlKind::TitleSetGrid,
     .Place = {16, 32, 608, 185},
     .TabOrder = 0},
    {.Role = dvd_role::Ok,
     .Name = "ok",
     .Kind = ControlKind::Button,
     .Place = {468, 232, 75, 25},
     .TabOrder = 1},
    {.Role = dvd_role::Cancel,
     .Name = "cancel",
     .Kind = ControlKind::Button,
     .Place = {549, 232, 75, 25},
     .TabOrder = 2},
};

// A 640 x 360 picture area (16:9 at its start size) over a strip with the button, the position
// bar, which takes up what the window grows, and the time text at the right.
constexpr ControlDesign PreviewControls[] = {
    {.Role = preview_role::VideoArea,
     .Name = "videoArea",
     .Kind = ControlKind::VideoArea,
     .Place = {0, 0, 640, 360},
     .Anchors = anchor::All},
    {.Role = preview_role::PlayPause,
     .Name = "playPause",
     .Kind = ControlKind::Button,
     .Place = {8, 372, 89, 25},
     .TabOrder = 0,
     .Anchors = anchor::Left | anchor::Bottom},
    {.Role = preview_role::PositionBar,
     .Name = "positionBar",
     .Kind = ControlKind::PositionBar,
     .Place = {105, 374, 399, 21},
     .TabOrder = 1,
     .Anchors = anchor::Left | anchor::Right | anchor::Bottom},
    // Right-aligned, wide enough for "10:00:00 / 10:00:00".
    {.Role = preview_role::TimeText,
     .Name = "timeText",
     .Kind = ControlKind::Label,
     .Place = {512, 378, 120, 13},
     .Anchors = anchor::Right | anchor::Bottom},
};

// Fixed size, because Resizable is false by default, so AnchoredPlace hands back its places
// unchanged. 800 wide leaves a 15-pixel right margin after the rules and buttons that end at 785.
constexpr WindowDesign MainDesign{.Name = "mainWindow",
                                  .ClientWidth = 800,
                                  .ClientHeight = 600,
                                  .FontFace = "Tahoma",
                                  .FontPixels = 11,
                                  .Controls = MainControls};
// 152 high leaves 15 pixels under Cancel, whose bottom is 112 + 25 = 137.
constexpr WindowDesign ProgressDesign{.Name = "mergeWindow",
                                      .ClientWidth = 600,
                                      .ClientHeight = 152,
                                      .FontFace = "Tahoma",
                                      .FontPixels = 11,
                                      .Controls = ProgressControls};
// 280 is only the starting width: FitAboutBox widens it to the measured text. Its label places are
// 0 x 0 because FitsText controls size themselves when made.
constexpr WindowDesign AboutDesign{.Name = "aboutBox",
                                   .ClientWidth = 280,
                                   .ClientHeight = 208,
                                   .FontFace = "Tahoma",
                                   .FontPixels = 11,
                                   .Controls = AboutControls};
// Cancel's right edge (549 + 75 = 624) lines up with the grid's (16 + 608). Ok ends at 543, 6
// pixels before Cancel.
constexpr WindowDesign DvdDesign{.Name = "dvdWindow",
                                 .ClientWidth = 640,
                                 .ClientHeight = 272,
                                 .FontFace = "Tahoma",
                                 .FontPixels = 11,
                                 .Controls = DvdControls};
// The only resizable design. At the 400 x 240 minimum, the growth is 400 - 640 = -240 across and
// 240 - 408 = -168 down. So the video area shrinks to 400 x 192, the position bar to 159 wide, the
// time text moves to x 272, and the strip rises to y 204.
constexpr WindowDesign PreviewDesign{.Name = "previewWindow",
                                     .ClientWidth = 640,
                                     .ClientHeight = 408,
                                     .FontFace = "Tahoma",
                                     .FontPixels = 11,
                                     .Controls = PreviewControls,
                                     .Resizable = true,
                                     .MinClientWidth = 400,
                                     .MinClientHeight = 240};

// Each table lists its roles in order, so a role finds its row at once.
constexpr bool RolesInOrder(std::span<const ControlDesign> Controls)
{
    // Row i must carry role i. Being constexpr, the check runs entirely at compile time inside the
    // static_assert.
    for (std::size_t i = 0; i < Controls.size(); ++i)
        if (Controls[i].Role != static_cast<int>(i))
            return false;
    return true;
}
// A row moved, dropped or added out of step with its role enum stops the build. This is what lets
// Control() index a table by role with no search.
static_assert(RolesInOrder(MainControls) && RolesInOrder(ProgressControls) && RolesInOrder(AboutControls) &&
              RolesInOrder(DvdControls) && RolesInOrder(PreviewControls));

// The room the layout leaves between a caption and its link.
constexpr int LinkGap = 4;

} // namespace

const ControlDesign& WindowDesign::Control(int Role) const
{
    // A role beyond this window's table throws, naming the window. For example, main_role::MoveUp
    // (5) on the four-row DVD table, or 17 on the seventeen-row main table.
    if (Role < 0 || static_cast<std::size_t>(Role) >= Controls.size())
        throw std::out_of_range(std::string(Name) + " has no control " + std::to_string(Role));
    return Controls[static_cast<std::size_t>(Role)];
}

std::vector<const ControlDesign*> WindowDesign::TabOrder() const
{
    // Pointers into the namespace-scope constexpr tables, which live for the whole program, so
    // callers may keep them.
    std::vector<const ControlDesign*> ordered;
    // Controls with TabOrder -1 (labels, rules, links, the icon) are skipped.
    for (const ControlDesign& control : Controls)
        if (control.TabOrder >= 0)
            ordered.push_back(&control);
    // Ascending TabOrder. std::sort is not stable, so two rows with equal numbers could come out
    // in either order; each table gives distinct numbers.
    std::sort(ordered.begin(), ordered.end(),
              [](const ControlDesign* A, const ControlDesign* B) { return A->TabOrder < B->TabOrder; });
    return ordered;
}

// Each accessor returns a reference to a constexpr design above, valid for the program's lifetime.
const WindowDesign& MainWindowDesign()
{
    return MainDesign;
}

// Same pattern: a reference to the static progress design.
const WindowDesign& ProgressWindowDesign()
{
    return ProgressDesign;
}

// The base About layout. FitAboutBox and AboutLinkLeft adjust its width and links at run time.
const WindowDesign& AboutBoxDesign()
{
    return AboutDesign;
}

// A reference to the static DVD title set design.
const WindowDesign& DvdTitleSetsDesign()
{
    return DvdDesign;
}

// A reference to the only design that sets Resizable.
const WindowDesign& PreviewWindowDesign()
{
    return PreviewDesign;
}

DesignPlace AnchoredPlace(const WindowDesign& Window, const ControlDesign& Control, int ClientWidth,
                          int ClientHeight)
{
    DesignPlace place = Control.Place;
    // Fixed-size windows ignore both the client size and the anchors.
    if (!Window.Resizable)
        return place;
    // Along one axis: the growth moves a control anchored only at the far edge and stretches one
    // anchored at both.
    const auto follow = [](int& Start, int& Length, int Growth, bool Near, bool Far) {
        // Anchored at both edges: the length absorbs the growth, clamped at 0 so a shrink never
        // gives a negative size. Far edge only: the start moves. Near edge only, or neither:
        // nothing changes.
        if (Near && Far)
            Length = std::max(0, Length + Growth);
        else if (Far)
            Start += Growth;
    };
    // Growth is measured against the design size after raising the client size to the minimum, so
    // it is negative whenever the window is smaller than designed.
    const int growX = std::max(ClientWidth, Window.MinClientWidth) - Window.ClientWidth;
    const int growY = std::max(ClientHeight, Window.MinClientHeight) - Window.ClientHeight;
    // Horizontal: Left is the near edge, Right the far one. Example: the position bar at a client
    // width of 740 grows 100 and becomes 499 wide, while the time text moves to 612.
    follow(place.Left, place.Width, growX, (Control.Anchors & anchor::Left) != 0,
           (Control.Anchors & anchor::Right) != 0);
    // The same rule vertically, with Top as the near edge and Bottom as the far one.
    follow(place.Top, place.Height, growY, (Control.Anchors & anchor::Top) != 0,
           (Control.Anchors & anchor::Bottom) != 0);
    return place;
}

std::string DvdTitleSetsText(int Role)
{
    // The title set grid has no text of its own, so it and any role not listed fall through to an
    // empty string.
    switch (Role) {
    case dvd_role::ChooseLine:
        return Translated(TextId::DvdChooseLine);
    case dvd_role::Ok:
        return Translated(TextId::OkButton);
    case dvd_role::Cancel:
        return Translated(TextId::CancelButton);
    }
    return {};
}

std::string AboutText(const AboutLines& Lines, int Role)
{
    // ProgramIcon and any unknown role fall through to an empty string. Every other about_role
    // maps to one field of Lines.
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
    // The icon's left edge (16) serves as the margin to keep on the right as well.
    const ControlDesign& ok = AboutDesign.Control(about_role::Ok);
    const int leftMargin = AboutDesign.Control(about_role::ProgramIcon).Place.Left;
    // Never narrower than the design's 280. For example, text ending at 300 gives 300 + 16 = 316.
    const int width = std::max(AboutDesign.ClientWidth, WidestTextRight + leftMargin);
    // Ok moves by half the growth, rounded down. With width 316 the growth is 36, so Ok goes from
    // 96 to 114; a growth of 37 also gives 114.
    return {width, ok.Place.Left + (width - AboutDesign.ClientWidth) / 2};
}

int AboutLinkLeft(int WidestCaptionRight)
{
    // The links stay at 104 unless a caption ends within 4 pixels of it. For example, a caption
    // ending at 110 puts the links at 114.
    return std::max(AboutDesign.Control(about_role::WebLink).Place.Left, WidestCaptionRight + LinkGap);
}

std::string MainWindowCaption(const std::string& Version)
{
    // The application title and the short version, joined by one space.
    return std::string(ApplicationTitle) + " " + ShortVersion(Version);
}

std::string PreviewWindowCaption(const std::string& Name)
{
    // The translated caption, then " - ", then Name exactly as passed in.
    return std::string(Translated(TextId::PreviewCaption)) + " - " + Name;
}

std::string PlayPauseText(bool Playing)
{
    // Only the text id depends on Playing; the translation does the rest.
    return Translated(Playing ? TextId::PauseButton : TextId::PlayButton);
}

} // namespace splicora
