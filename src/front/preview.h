// SPDX-License-Identifier: GPL-3.0-or-later
// What the preview window does, written once for every front end: what a row plays, how the
// picture is shaped, the time text, the keys, and the notices shown in the video area when the
// picture cannot be shown. Each front end maps its media stack's events onto these.
#pragma once

#include "file_pieces.h"
#include "probe.h"
#include "source_list.h"
#include "window_designs.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace splicora
{

// What the preview plays: the file at Path when Pieces is empty, otherwise the pieces' bytes as one
// stream (a PieceReader over them). Name is what the caption shows.
struct PreviewSubject {
    std::string Name;
    std::string Path;
    PieceList Pieces = {};
};

// The pieces a row of the list is made of; empty for a row that is one whole file.
PieceList RowPieces(const SourceList& List, int Row);

// What the list's current row plays; none when the current row is blank (the empty list).
std::optional<PreviewSubject> CurrentPreviewSubject(const SourceList& List);

// What the video area says instead of, or over, the picture. The front ends map their media
// stack's errors and states to these.
enum class PreviewOutcome {
    None,           // playing or paused: the picture alone
    NotPlayable,    // not a stream the system can play
    NoVideo,        // the file holds no video stream; its sound still plays
    MissingDecoder, // the system lacks a decoder or plug-in (its name, where known, on a second line)
    FileUnreadable, // the file vanished or can no longer be read
    EndOfFile,      // playing reached the end; the last picture stays
};

// The notice's text in the language in use; empty for None. Missing names the missing element or
// package of a MissingDecoder, when the media stack says which.
std::string PreviewOutcomeText(PreviewOutcome Outcome, const std::string& Missing = {});

// The notice the video area shows. The first error stays for as long as the window is open: a
// media stack that reports more afterwards, or clears its error when asked to play again, changes
// nothing. "No video" and "end of file" give way to an error; "end of file" goes when the
// preview plays again.
class PreviewNotice
{
public:
    void Report(PreviewOutcome Outcome, const std::string& Missing = {});
    // Playing again: the end-of-file notice goes, anything else stays.
    void Replayed();

    PreviewOutcome Outcome() const { return outcome; }
    const std::string& Missing() const { return missing; }
    // An error: nothing plays any more.
    bool Failed() const;
    std::string Text() const { return PreviewOutcomeText(outcome, missing); }

private:
    PreviewOutcome outcome = PreviewOutcome::None;
    std::string missing;
};

// What the window finds before it hands the subject to the media stack: whether its files can be
// read (FileUnreadable when one of them cannot: the stack is then not started) and the first
// sequence header's picture, from the file or the first piece's file (none when there is none).
struct PreviewStart {
    PreviewOutcome Outcome = PreviewOutcome::None;
    std::optional<PictureInfo> Picture;
};
PreviewStart CheckPreviewSubject(const PreviewSubject& Subject);

// The picture's display shape as a width:height pair: 4:3 or 16:9 from the sequence header's
// aspect ratio code (2 and 3), otherwise square pixels, the stored width and height. 0:0 when
// nothing is known.
struct PictureShape {
    int Width = 0;
    int Height = 0;
    bool operator==(const PictureShape&) const = default;
};
PictureShape DisplayShape(const std::optional<PictureInfo>& Picture);
// The same from a frame's stored size alone, for streams without a probed header.
PictureShape FrameShape(int FrameWidth, int FrameHeight);

// The largest rectangle of Shape inside an AreaWidth x AreaHeight video area, centred, the bars
// above and below or left and right of it; the whole area for an unknown shape. Pixels relative
// to the area; zero sizes for an empty area.
DesignPlace LetterboxPlace(PictureShape Shape, int AreaWidth, int AreaHeight);

// "0:01:23 / 0:25:00": the position and the duration as h:mm:ss. The position counts whole
// seconds played (cut); the duration is rounded to the nearest second, so that a stream of 7.96 s
// lasts 0:00:08. Negative or unknown values show as 0:00:00.
std::string PreviewTimeText(std::int64_t PositionMs, std::int64_t DurationMs);

// The preview window's keys, without Ctrl or Alt; each front end maps its key codes to these.
enum class PreviewKey { Space, Left, Right, Home, Escape };
enum class PreviewAction { PlayPause, StepBack, StepForward, ToStart, Close };

struct PreviewKeyBinding {
    PreviewKey Key;
    PreviewAction Action;
};
inline constexpr PreviewKeyBinding PreviewKeys[] = {
    {PreviewKey::Space, PreviewAction::PlayPause},   {PreviewKey::Left, PreviewAction::StepBack},
    {PreviewKey::Right, PreviewAction::StepForward}, {PreviewKey::Home, PreviewAction::ToStart},
    {PreviewKey::Escape, PreviewAction::Close},
};
PreviewAction PreviewKeyAction(PreviewKey Key);

// How far Left and Right move.
inline constexpr std::int64_t PreviewStepMs = 5000;

// Where a seeking action moves to from PositionMs, kept inside 0 ... DurationMs (a duration of 0 or
// less is unknown: only the start bounds it); none for the actions that do not seek.
std::optional<std::int64_t> PreviewSeekTarget(PreviewAction Action, std::int64_t PositionMs,
                                              std::int64_t DurationMs);

} // namespace splicora
