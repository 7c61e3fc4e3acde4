// SPDX-License-Identifier: GPL-3.0-or-later
// The preview window's rules that both front ends share: what a row plays, the notices, the
// picture's shape, the time text, the keys and the layout's anchors.
#include "front_fakes.h"
#include "main_buttons.h"
#include "mpeg_streams.h"
#include "preview.h"
#include "test_support.h"
#include "translations.h"
#include "window_designs.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace splicora
{
namespace
{

// A main-window port whose only behaviour is recording each subject handed to ShowPreview; it
// returns an empty target text, and setting the target or starting a merge does nothing.
class PreviewingWindow : public MainWindowPort
{
public:
    // Subjects in the order ShowPreview received them; the test checks the count to prove that one
    // click opened exactly one preview.
    std::vector<PreviewSubject> Previews;

    std::string TargetText() override { return {}; }
    void SetTargetText(const std::string&) override {}
    void StartMerge(const PathList&, const std::string&) override {}
    void ShowPreview(const PreviewSubject& Subject) override { Previews.push_back(Subject); }
};

// Members are initialised in declaration order, and each one passed to a later constructor (List,
// Intake, Dvds, Window) is declared above the member that takes it, so reordering them would hand
// out references to members not yet built.
struct PreviewButtonTest : ::testing::Test {
    test::FakePorts Ports;
    SourceList List;
    SourceIntake Intake{List, Ports.Dialogs, Ports.Boxes, Ports.Collation};
    test::FakeTitleSets TitleSets;
    DvdIntake Dvds{Intake, Ports.Dialogs, Ports.Boxes, TitleSets};
    PreviewingWindow Window;
    MainButtons Buttons{List, Intake, Dvds, Ports.Bundle, Window};
    test::TempDir Dir;
};

TEST_F(PreviewButtonTest, EmptyListGivesMergesBoxAndAFileRowPlaysItsFile)
{
    // The box "Merge files" shows for an empty list, once the target is set.
    ASSERT_TRUE(Buttons.Click(main_role::Preview));
    // The preview click's boxes are taken here, so the boxes counted after the merge click come
    // from that click alone.
    const auto previewBoxes = Ports.Boxes.Take();
    // Overrides only TargetText, so a second set of buttons can reach the empty-list check of
    // Merge files with a target in place.
    struct TargetSet : PreviewingWindow {
        std::string TargetText() override { return "/tmp/joined.mpg"; }
    } targetWindow;
    // Shares List, Intake, Dvds and the ports with Buttons, so both button sets see the same empty
    // list and raise boxes into the same fake.
    MainButtons withTarget{List, Intake, Dvds, Ports.Bundle, targetWindow};
    withTarget.Click(main_role::MergeFiles);
    const auto mergeBoxes = Ports.Boxes.Take();
    // Each click raised exactly one box; equal text and caption mean the empty-list preview shows
    // the merge button's own message, as an error.
    ASSERT_EQ(previewBoxes.size(), 1u);
    ASSERT_EQ(mergeBoxes.size(), 1u);
    EXPECT_EQ(previewBoxes[0].Text, mergeBoxes[0].Text);
    EXPECT_EQ(previewBoxes[0].Caption, mergeBoxes[0].Caption);
    EXPECT_EQ(previewBoxes[0].Kind, BoxKind::Error);
    EXPECT_TRUE(Window.Previews.empty());

    // The current row, not the first.
    for (const char* name : {"first.vob", "second.vob"})
        test::WriteBytes(Dir.File(name), test::Pattern(100, 3));
    // Files of 100 bytes each; a batch lands sorted by name, so first.vob is row 1 and second.vob
    // row 2, below the header row 0.
    Intake.AddSourceFiles({Dir.File("first.vob"), Dir.File("second.vob")});
    List.SetRow(2);
    ASSERT_TRUE(Buttons.Click(main_role::Preview));
    ASSERT_EQ(Window.Previews.size(), 1u);
    EXPECT_EQ(Window.Previews[0].Path, Dir.File("second.vob"));
    EXPECT_EQ(Window.Previews[0].Name, "second.vob");
    // A plain file row carries no pieces, and Name is the bare file name without its directory.
    EXPECT_TRUE(Window.Previews[0].Pieces.empty());
    EXPECT_TRUE(Ports.Boxes.Take().empty());
    // The Preview control starts enabled, so an empty list is answered by the box and not by a
    // disabled button.
    EXPECT_TRUE(MainWindowDesign().Control(main_role::Preview).Enabled);
}

TEST(PreviewCheck, FindsThePictureOrThatTheFilesAreGone)
{
    test::TempDir dir;
    const std::string wide = dir.File("wide.mpg");
    ASSERT_TRUE(test::WriteMpegFile(wide, {.Aspect = "16:9"}));
    const std::string noise = dir.File("noise.vob");
    test::WriteBytes(noise, test::Pattern(4096, 9));

    const PreviewStart file = CheckPreviewSubject({.Name = "wide.mpg", .Path = wide});
    EXPECT_EQ(file.Outcome, PreviewOutcome::None);
    // A readable MPEG file gives no notice, together with the picture header read from it.
    ASSERT_TRUE(file.Picture);
    // The header's 16:9 aspect code gives a 16 x 9 display shape.
    EXPECT_EQ(DisplayShape(file.Picture), (PictureShape{16, 9}));

    // Not MPEG: the media stack says what it makes of it.
    const PreviewStart bytes = CheckPreviewSubject({.Name = "noise.vob", .Path = noise});
    EXPECT_EQ(bytes.Outcome, PreviewOutcome::None);
    EXPECT_FALSE(bytes.Picture);

    const PreviewStart gone = CheckPreviewSubject({.Name = "gone.vob", .Path = dir.File("gone.vob")});
    // A missing file is the one case here reported before playing starts.
    EXPECT_EQ(gone.Outcome, PreviewOutcome::FileUnreadable);

    // Pieces: the first piece's picture; any piece's file missing stops the start.
    const PieceList pieces{{wide, 0, 2048}, {noise, 0, 2048}};
    const PreviewStart ofPieces = CheckPreviewSubject({.Name = "Title 1", .Path = wide, .Pieces = pieces});
    EXPECT_EQ(ofPieces.Outcome, PreviewOutcome::None);
    EXPECT_EQ(DisplayShape(ofPieces.Picture), (PictureShape{16, 9}));
    // The subject's Path exists and only the second piece's file is missing, yet the start is
    // refused, so every piece's file is checked and not just the first one.
    const PreviewStart pieceGone = CheckPreviewSubject(
        {.Name = "Title 1", .Path = wide, .Pieces = {{wide, 0, 2048}, {dir.File("gone.vob"), 0, 2048}}});
    EXPECT_EQ(pieceGone.Outcome, PreviewOutcome::FileUnreadable);
}

TEST(PreviewNotices, TheFirstErrorStays)
{
    struct Step {
        PreviewOutcome Reported;
        bool Replay;
        PreviewOutcome Shown;
    };
    using O = PreviewOutcome;
    // Each step reports an outcome, may replay, and names what the notice must then show. Trace:
    // NoVideo stays over a later EndOfFile; MissingDecoder then replaces NoVideo; NotPlayable, a
    // replay and FileUnreadable all leave MissingDecoder in place.
    const std::vector<Step> steps = {
        {O::None, false, O::None},
        {O::NoVideo, false, O::NoVideo},
        {O::EndOfFile, false, O::NoVideo}, // the end of a soundtrack still says there is no picture
        {O::MissingDecoder, false, O::MissingDecoder},
        {O::NotPlayable, false, O::MissingDecoder},
        {O::None, true, O::MissingDecoder}, // playing again clears the stack's error, not ours
        {O::FileUnreadable, false, O::MissingDecoder},
    };
    PreviewNotice notice;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        // Every step passes the same missing element's name, which Missing returns at the end.
        notice.Report(steps[i].Reported, "mpegpsdemux");
        if (steps[i].Replay)
            notice.Replayed();
        EXPECT_EQ(notice.Outcome(), steps[i].Shown);
    }
    // The kept MissingDecoder counts as a failure.
    EXPECT_TRUE(notice.Failed());
    EXPECT_EQ(notice.Missing(), "mpegpsdemux");

    // A fresh notice, to show that a bare end of file is a notice but not a failure.
    PreviewNotice ended;
    ended.Report(O::EndOfFile);
    EXPECT_FALSE(ended.Failed());
    EXPECT_EQ(ended.Text(), "End of file");
    // A replay clears the end of file back to None with an empty text, but a FileUnreadable
    // reported afterwards survives a replay.
    ended.Replayed();
    EXPECT_EQ(ended.Outcome(), O::None);
    EXPECT_EQ(ended.Text(), "");
    ended.Report(O::FileUnreadable);
    ended.Replayed();
    EXPECT_EQ(ended.Outcome(), O::FileUnreadable);
}

TEST(PreviewNotices, TextsInEveryLanguageNameWhatIsMissing)
{
    // LanguageIndex is global state that the translated texts read, so it is saved here and
    // restored at the end.
    const std::uint8_t saved = LanguageIndex;
    for (int language = 0; language < LanguageCount; ++language) {
        LanguageIndex = static_cast<std::uint8_t>(language);
        SCOPED_TRACE(language);
        std::vector<std::string> texts;
        // The five outcomes other than None must each have a non-empty text in every language.
        for (PreviewOutcome outcome :
             {PreviewOutcome::NotPlayable, PreviewOutcome::NoVideo, PreviewOutcome::MissingDecoder,
              PreviewOutcome::FileUnreadable, PreviewOutcome::EndOfFile}) {
            texts.push_back(PreviewOutcomeText(outcome));
            EXPECT_FALSE(texts.back().empty());
        }
        // After sorting, equal texts would be adjacent, so unique returns end only if all five
        // texts differ.
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(std::unique(texts.begin(), texts.end()), texts.end());
        const std::string named = PreviewOutcomeText(PreviewOutcome::MissingDecoder, "gstreamer1.0-libav");
        // With a name, the MissingDecoder text gains a second line: the translated PreviewMissing
        // word, a space and the name.
        EXPECT_EQ(named, PreviewOutcomeText(PreviewOutcome::MissingDecoder) + "\n" +
                             Translated(TextId::PreviewMissing) + " gstreamer1.0-libav");
        EXPECT_NE(PlayPauseText(true), PlayPauseText(false));
    }
    // Language 0 gives the English texts checked below.
    LanguageIndex = 0;
    EXPECT_EQ(PreviewOutcomeText(PreviewOutcome::None), "");
    EXPECT_EQ(PreviewWindowCaption("VTS_01_1.VOB"), "Preview - VTS_01_1.VOB");
    EXPECT_EQ(PlayPauseText(true), "Pause");
    EXPECT_EQ(PlayPauseText(false), "Play");
    LanguageIndex = saved;
}

TEST(PreviewPicture, DisplayShapeFromTheHeadersAspectCode)
{
    struct Case {
        std::uint8_t Code;
        std::uint16_t Width, Height;
        PictureShape Shape;
    };
    // Aspect code 2 gives 4:3 and code 3 gives 16:9 whatever size is stored; code 1 and every
    // other code tried (0, 4, 15) fall back to the stored width and height, so an all-zero header
    // gives 0 x 0.
    for (const Case& c : {
             Case{2, 720, 576, {4, 3}},
             Case{3, 720, 576, {16, 9}},
             Case{3, 352, 288, {16, 9}},
             Case{1, 640, 480, {640, 480}}, // square pixels
             Case{4, 720, 480, {720, 480}}, // 2.21:1 and the rest: the stored shape
             Case{0, 352, 240, {352, 240}},
             Case{15, 0, 0, {0, 0}},
         }) {
        SCOPED_TRACE(c.Code);
        EXPECT_EQ(DisplayShape(PictureInfo{.Width = c.Width, .Height = c.Height, .AspectRatio = c.Code}),
                  c.Shape);
    }
    // No header and a negative frame width both give the unknown 0 x 0 shape.
    EXPECT_EQ(DisplayShape(std::nullopt), (PictureShape{0, 0}));
    EXPECT_EQ(FrameShape(720, 576), (PictureShape{720, 576}));
    EXPECT_EQ(FrameShape(-1, 576), (PictureShape{0, 0}));
}

TEST(PreviewPicture, LetterboxFitsTheShapeCentred)
{
    struct Case {
        PictureShape Shape;
        int AreaWidth, AreaHeight;
        DesignPlace Place;
    };
    // The largest place of the shape's ratio, centred in the area. Example: 16:9 in 640 x 480
    // gives width 640 and height 640 * 9 / 16 = 360, so (480 - 360) / 2 = 60 above. A fractional
    // size rounds to the nearest pixel (56.25 to 56, 562.5 to 563), while an odd spare margin
    // splits rounding down (25 spare rows give 12 above). An unknown shape fills the area, and an
    // area of zero or negative size gives an empty place.
    for (const Case& c : {
             Case{{16, 9}, 640, 360, {0, 0, 640, 360}},  // exact fit
             Case{{16, 9}, 640, 480, {0, 60, 640, 360}}, // bars above and below
             Case{{4, 3}, 640, 360, {80, 0, 480, 360}},  // bars left and right
             Case{{16, 9}, 641, 360, {0, 0, 640, 360}},  // one spare column: no half pixels
             Case{{16, 9}, 100, 100, {0, 22, 100, 56}},  // 56.25 rounds down
             Case{{4, 3}, 100, 100, {0, 12, 100, 75}},
             Case{{16, 9}, 1000, 563, {0, 0, 1000, 563}}, // 562.5 rounds up
             Case{{720, 576}, 640, 360, {95, 0, 450, 360}},
             Case{{16, 9}, 1, 1, {0, 0, 1, 1}},        // a one-pixel area
             Case{{0, 0}, 300, 200, {0, 0, 300, 200}}, // shape unknown: the whole area
             Case{{16, 9}, 0, 200, {0, 0, 0, 0}},
             Case{{16, 9}, 300, -5, {0, 0, 0, 0}},
         }) {
        SCOPED_TRACE(std::to_string(c.AreaWidth) + "x" + std::to_string(c.AreaHeight));
        const DesignPlace place = LetterboxPlace(c.Shape, c.AreaWidth, c.AreaHeight);
        EXPECT_EQ(place.Left, c.Place.Left);
        EXPECT_EQ(place.Top, c.Place.Top);
        EXPECT_EQ(place.Width, c.Place.Width);
        EXPECT_EQ(place.Height, c.Place.Height);
    }
}

TEST(PreviewTime, PositionCutDurationRounded)
{
    struct Case {
        std::int64_t Position, Duration;
        const char* Text;
    };
    // Times are in milliseconds. The position is cut to whole seconds and the duration rounded to
    // the nearest second, a half rounding up: 3'599'600 becomes 3600 s, shown as 1:00:00. Hours
    // are not padded and may pass 99; negative values show as zero.
    for (const Case& c : {
             Case{83'000, 1'500'000, "0:01:23 / 0:25:00"},
             Case{0, 0, "0:00:00 / 0:00:00"},         // nothing loaded yet
             Case{999, 1'499, "0:00:00 / 0:00:01"},   // the position cut, the duration rounded
             Case{1'999, 1'500, "0:00:01 / 0:00:02"}, // half a second rounds up
             Case{7'960, 7'960, "0:00:07 / 0:00:08"}, // at the end of a 7.96 s stream
             Case{3'599'999, 3'599'600, "0:59:59 / 1:00:00"},
             Case{36'000'000, 360'000'000, "10:00:00 / 100:00:00"},
             Case{-40, -1, "0:00:00 / 0:00:00"}, // unknown
         }) {
        EXPECT_EQ(PreviewTimeText(c.Position, c.Duration), c.Text);
    }
}

TEST(PreviewKeys, EachKeyHasItsActionAndSeeksStayInsideTheFile)
{
    // Each of the five keys maps to its own action.
    EXPECT_EQ(PreviewKeyAction(PreviewKey::Space), PreviewAction::PlayPause);
    EXPECT_EQ(PreviewKeyAction(PreviewKey::Left), PreviewAction::StepBack);
    EXPECT_EQ(PreviewKeyAction(PreviewKey::Right), PreviewAction::StepForward);
    EXPECT_EQ(PreviewKeyAction(PreviewKey::Home), PreviewAction::ToStart);
    EXPECT_EQ(PreviewKeyAction(PreviewKey::Escape), PreviewAction::Close);

    struct Case {
        PreviewAction Action;
        std::int64_t Position, Duration;
        std::optional<std::int64_t> Target;
    };
    using A = PreviewAction;
    // A step moves 5000 ms either way. Worked: forward from 58'000 would reach 63'000 and stops at
    // the 60'000 duration; back from 3'000 stops at 0; with a zero (unknown) duration a forward
    // step is not capped. Only the seeking actions give a target; PlayPause and Close give none.
    for (const Case& c : {
             Case{A::StepForward, 10'000, 60'000, 15'000},
             Case{A::StepForward, 58'000, 60'000, 60'000}, // the end at most
             Case{A::StepForward, 1'000, 0, 6'000},        // duration unknown yet
             Case{A::StepBack, 10'000, 60'000, 5'000},
             Case{A::StepBack, 3'000, 60'000, 0}, // the start at least
             Case{A::ToStart, 42'000, 60'000, 0},
             Case{A::PlayPause, 42'000, 60'000, std::nullopt},
             Case{A::Close, 42'000, 60'000, std::nullopt},
         }) {
        SCOPED_TRACE(static_cast<int>(c.Action));
        EXPECT_EQ(PreviewSeekTarget(c.Action, c.Position, c.Duration), c.Target);
    }
}

TEST(PreviewLayout, ControlsFollowTheirAnchorsAndTheMinimumHolds)
{
    const WindowDesign& design = PreviewWindowDesign();
    ASSERT_TRUE(design.Resizable);
    // Places a control, found by its role, for a client area of the given size.
    const auto placeAt = [&](int Role, int Width, int Height) {
        return AnchoredPlace(design, design.Control(Role), Width, Height);
    };
    // At its start size every control is where the table puts it.
    for (const ControlDesign& control : design.Controls) {
        // Only Left and Width are compared for every control at the start size.
        const DesignPlace place = AnchoredPlace(design, control, design.ClientWidth, design.ClientHeight);
        EXPECT_EQ(place.Left, control.Place.Left) << control.Name;
        EXPECT_EQ(place.Width, control.Place.Width) << control.Name;
    }
    // 200 wider and 100 taller.
    const int w = design.ClientWidth + 200, h = design.ClientHeight + 100;
    // The picture area takes up the extra width and height.
    const DesignPlace video = placeAt(preview_role::VideoArea, w, h);
    EXPECT_EQ(video.Width, 840);
    EXPECT_EQ(video.Height, 460);
    // The button keeps its left margin and moves down with the bottom edge.
    const DesignPlace button = placeAt(preview_role::PlayPause, w, h);
    EXPECT_EQ(button.Left, 8);
    EXPECT_EQ(button.Top, 472);
    // The bar keeps its left edge and stretches across the added width.
    const DesignPlace bar = placeAt(preview_role::PositionBar, w, h);
    EXPECT_EQ(bar.Left, 105);
    EXPECT_EQ(bar.Width, 599);
    // The time text stays 8 pixels from the right edge and 17 from the bottom.
    const DesignPlace time = placeAt(preview_role::TimeText, w, h);
    EXPECT_EQ(time.Left + time.Width, w - 8);
    EXPECT_EQ(time.Top + time.Height, h - 17);
    // The strip stays below the picture and the bar between the button and the time.
    EXPECT_LT(video.Top + video.Height, button.Top);
    EXPECT_LT(bar.Left + bar.Width, time.Left);
    // Smaller than the minimum: the minimum's layout.
    const DesignPlace tiny = placeAt(preview_role::PositionBar, 10, 10);
    const DesignPlace least =
        placeAt(preview_role::PositionBar, design.MinClientWidth, design.MinClientHeight);
    EXPECT_EQ(tiny.Width, least.Width);
    EXPECT_EQ(tiny.Top, least.Top);
    EXPECT_GT(least.Width, 100);
    // Windows that do not resize keep their places.
    const ControlDesign& merge = MainWindowDesign().Control(main_role::MergeFiles);
    EXPECT_EQ(AnchoredPlace(MainWindowDesign(), merge, 2000, 2000).Left, merge.Place.Left);
}

} // namespace
} // namespace splicora
