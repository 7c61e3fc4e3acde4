// SPDX-License-Identifier: GPL-3.0-or-later
// What each window of the program looks like, written once for every front end: each control's
// role, kind, caption, font and place in pixels at 96 DPI, and the font the layout was drawn for.
// The front ends build their windows by walking these tables, and their tests check the windows
// they made against them.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace splicora
{

struct AboutLines;

// The layouts are drawn in pixels at this DPI; a front end scales them to the monitor's.
inline constexpr int DesignDpi = 96;

enum class ControlKind {
    Label,         // plain text
    PathLabel,     // a path, right-aligned, fixed size, shortened when too long
    LinkLabel,     // blue, underlined, hand cursor; a click opens its link
    PictureButton, // a two-state picture above the caption
    Button,
    SourceGrid, // the source list's grid
    TextBox,
    Rule,         // a sunken line along the bottom edge
    ProgressBar,  // range 0 to 100
    ProgramIcon,  // the program's icon
    TitleSetGrid, // the DVD window's list of title sets, a check box on each row
    VideoArea,    // black; the preview's picture, letterboxed, or its notice in the middle
    PositionBar,  // a horizontal slider over the playing time; a click or a drag seeks
};

// The edges of its window a control keeps its distance to when the window is resized. A control
// anchored left and right (top and bottom) stretches with the window; one anchored right (bottom)
// only moves with that edge. Fixed-size windows leave every control at its place.
namespace anchor
{
enum : int {
    Left = 1,
    Top = 2,
    Right = 4,
    Bottom = 8,
    TopLeft = Left | Top,
    All = Left | Top | Right | Bottom,
};
} // namespace anchor

// The source grid's row height, in pixels at 96 DPI; its columns are in list_columns.h.
inline constexpr int SourceGridRowHeight = 20;

struct DesignPlace {
    int Left, Top, Width, Height;
};

// A control's font as far as it differs from the window's.
struct FontDesign {
    // 0: the window's size.
    int Points = 0;
    bool Bold = false;
    bool Underline = false;
};

struct ControlDesign {
    // The control's role in its window (main_role, progress_role, about_role).
    int Role;
    // The name the windows and their tests know the control by.
    const char* Name;
    ControlKind Kind;
    // Empty where the window fills the text in when it is made.
    const char* Caption = "";
    DesignPlace Place;
    // The control sizes itself to its text from its top-left corner; the place's width and height
    // are those of the text the layout was drawn with.
    bool FitsText = false;
    // Place in the Tab order; -1 for controls outside it.
    int TabOrder = -1;
    bool Enabled = true;
    FontDesign Font = {};
    // Picture buttons: the name of the picture, whose disabled twin is the name with "_disabled".
    const char* Picture = "";
    // The anchor edges the control keeps to in a resizable window.
    int Anchors = anchor::TopLeft;
};

struct WindowDesign {
    const char* Name;
    int ClientWidth, ClientHeight;
    // The font the layout was drawn for: face and character height in pixels at 96 DPI.
    const char* FontFace;
    int FontPixels;
    std::span<const ControlDesign> Controls;
    // A resizable window's client area starts at ClientWidth x ClientHeight and never gets smaller
    // than the minimum; its controls follow their anchors.
    bool Resizable = false;
    int MinClientWidth = 0;
    int MinClientHeight = 0;

    const ControlDesign& Control(int Role) const;
    // The controls in the Tab order, first to last.
    std::vector<const ControlDesign*> TabOrder() const;
};

// The roles of each window's controls, numbered in the order of its table. The tables name each
// row's role, and a check at build time holds them to this order.
namespace main_role
{
// The main window, top to bottom.
enum : int {
    ListCaption,
    SourceGrid,
    AddFiles,
    AddFolder,
    AddDvd,
    MoveUp,
    MoveDown,
    RemoveFile,
    ClearList,
    Preview,
    ListRule,
    TargetCaption,
    TargetPath,
    BrowseTarget,
    TargetRule,
    HomePageLink,
    MergeFiles,
};
} // namespace main_role

namespace progress_role
{
enum : int {
    FileBarCaption,
    FileBar,
    TotalBarCaption,
    TotalBar,
    SourceShown,
    TargetShown,
    HomePageLink,
    Cancel,
};
} // namespace progress_role

namespace about_role
{
// In the order the controls are made.
enum : int {
    TitleLine,
    VersionLine,
    FreewareLine,
    CopyrightLine,
    WebCaption,
    WebLink,
    EmailCaption,
    EmailLink,
    Ok,
    ProgramIcon,
};
} // namespace about_role

namespace dvd_role
{
// The DVD title set window, top to bottom.
enum : int {
    ChooseLine,
    TitleSetGrid,
    Ok,
    Cancel,
};
} // namespace dvd_role

namespace preview_role
{
// The preview window: the picture on top, the controls in a strip below it, left to right.
enum : int {
    VideoArea,
    PlayPause,
    PositionBar,
    TimeText,
};
} // namespace preview_role

const WindowDesign& MainWindowDesign();
const WindowDesign& ProgressWindowDesign();
const WindowDesign& AboutBoxDesign();
const WindowDesign& DvdTitleSetsDesign();
// Modal, resizable, centred over the main window.
const WindowDesign& PreviewWindowDesign();

// Where Control of Window stands when the window's client area is ClientWidth x ClientHeight,
// following its anchors; all in design pixels. A client area below the window's minimum counts as
// the minimum.
DesignPlace AnchoredPlace(const WindowDesign& Window, const ControlDesign& Control, int ClientWidth,
                          int ClientHeight);

// The text of a DVD window control in the language in use.
std::string DvdTitleSetsText(int Role);

// The text of an About box control, from the lines in the language in use.
std::string AboutText(const AboutLines& Lines, int Role);

// Where the About box's texts end decides its size: it grows to its widest line, keeping on the
// right the margin it has on the left, and its button stays in the middle of the growth. The links
// start at their place or just after a caption that a wide font made longer. Design pixels.
struct AboutFit {
    int ClientWidth;
    int OkLeft;
};
AboutFit FitAboutBox(int WidestTextRight);
int AboutLinkLeft(int WidestCaptionRight);

// The main window's caption: the layout caption and the short form of the executable's version.
std::string MainWindowCaption(const std::string& Version);

// The preview window's caption in the language in use: "Preview - " and the name it plays.
std::string PreviewWindowCaption(const std::string& Name);
// The Play/Pause button's text: "Pause" while the preview plays, "Play" otherwise.
std::string PlayPauseText(bool Playing);

} // namespace splicora
