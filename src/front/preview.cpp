// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview.h"

#include "file_io.h"
#include "list_columns.h"
#include "platform.h"
#include "translations.h"

#include <algorithm>
#include <cstdio>

namespace splicora
{

namespace
{

// The file's name without its folder; Windows paths may use either slash.
std::string NameOfFile(const std::string& Path)
{
    // Both the platform's delimiter and '/' end the folder, so a Windows path mixing slashes still
    // gives just the file's name.
    const std::string delimiters = std::string(1, platform::PathDelimiter()) + "/";
    const std::size_t slash = Path.find_last_of(delimiters);
    return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// Whether a notice is an error after which nothing plays.
bool IsError(PreviewOutcome Outcome)
{
    return Outcome == PreviewOutcome::NotPlayable || Outcome == PreviewOutcome::MissingDecoder ||
           Outcome == PreviewOutcome::FileUnreadable;
}

std::string Clock(std::int64_t Ms)
{
    // Negative times clamp to 0 and milliseconds are cut: 83 999 ms gives 0:01:23; hours are not
    // padded or wrapped.
    const std::int64_t seconds = std::max<std::int64_t>(0, Ms) / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

} // namespace

PieceList RowPieces(const SourceList& /*List*/, int /*Row*/)
{
    // Every row of the list is one whole file.
    return {};
}

std::optional<PreviewSubject> CurrentPreviewSubject(const SourceList& List)
{
    // The current row of the empty list is blank; its empty path means nothing to play.
    const int row = List.Row();
    const std::string& path = List.Path(row);
    if (path.empty())
        return std::nullopt;
    return PreviewSubject{.Name = NameOfFile(path), .Path = path, .Pieces = RowPieces(List, row)};
}

std::string PreviewOutcomeText(PreviewOutcome Outcome, const std::string& Missing)
{
    switch (Outcome) {
    case PreviewOutcome::None:
        break;
    case PreviewOutcome::NotPlayable:
        return Translated(TextId::PreviewNotPlayable);
    case PreviewOutcome::NoVideo:
        return Translated(TextId::PreviewNoVideo);
    case PreviewOutcome::MissingDecoder: {
        std::string text = Translated(TextId::PreviewMissingDecoder);
        if (!Missing.empty())
            text += std::string("\n") + Translated(TextId::PreviewMissing) + " " + Missing;
        return text;
    }
    case PreviewOutcome::FileUnreadable:
        return Translated(TextId::PreviewFileUnreadable);
    case PreviewOutcome::EndOfFile:
        return Translated(TextId::PreviewEndOfFile);
    }
    return {};
}

void PreviewNotice::Report(PreviewOutcome Outcome, const std::string& Missing)
{
    // Once an error is held, later reports are ignored, and None never clears a notice; only
    // Replayed removes one.
    if (Failed() || Outcome == PreviewOutcome::None)
        return;
    // The end of a file without video leaves "no video" standing: it says more.
    if (outcome == PreviewOutcome::NoVideo && Outcome == PreviewOutcome::EndOfFile)
        return;
    outcome = Outcome;
    // The name is kept only for MissingDecoder, so no later notice carries a stale one.
    missing = Outcome == PreviewOutcome::MissingDecoder ? Missing : std::string();
}

void PreviewNotice::Replayed()
{
    if (outcome == PreviewOutcome::EndOfFile)
        outcome = PreviewOutcome::None;
}

bool PreviewNotice::Failed() const
{
    return IsError(outcome);
}

PreviewStart CheckPreviewSubject(const PreviewSubject& Subject)
{
    PreviewStart start;
    try {
        if (Subject.Pieces.empty()) {
            // An IoError from probing the whole file marks it unreadable.
            start.Picture = ProbeVideoHeader(Subject.Path);
        } else {
            // Every piece's file must open; the picture is the first piece's file's.
            for (const FilePiece& piece : Subject.Pieces)
                InputFile{piece.Path};
            start.Picture = ProbeVideoHeader(Subject.Pieces.front().Path);
        }
    } catch (const IoError&) {
        start.Outcome = PreviewOutcome::FileUnreadable;
        start.Picture.reset();
    }
    return start;
}

PictureShape DisplayShape(const std::optional<PictureInfo>& Picture)
{
    if (!Picture)
        return {};
    // A 720x576 frame with code 3 shows as 16:9; with any other code, as 720:576.
    switch (Picture->AspectRatio) {
    case 2:
        return {4, 3};
    case 3:
        return {16, 9};
    }
    return FrameShape(Picture->Width, Picture->Height);
}

PictureShape FrameShape(int FrameWidth, int FrameHeight)
{
    // A non-positive side gives the unknown 0:0 shape, which LetterboxPlace stretches over the
    // whole area.
    if (FrameWidth <= 0 || FrameHeight <= 0)
        return {};
    return {FrameWidth, FrameHeight};
}

DesignPlace LetterboxPlace(PictureShape Shape, int AreaWidth, int AreaHeight)
{
    if (AreaWidth <= 0 || AreaHeight <= 0)
        return {0, 0, 0, 0};
    if (Shape.Width <= 0 || Shape.Height <= 0)
        return {0, 0, AreaWidth, AreaHeight};
    const std::int64_t w = AreaWidth, h = AreaHeight, sw = Shape.Width, sh = Shape.Height;
    // 16:9 in 640x480: 640*9 <= 480*16, so the width fills and the height is (11520+16)/32 = 360,
    // rounded half up.
    int width = AreaWidth, height = AreaHeight;
    // Rounded to the nearest pixel; the other side fills the area.
    if (w * sh <= h * sw)
        height = static_cast<int>((w * sh * 2 + sw) / (sw * 2));
    else
        width = static_cast<int>((h * sw * 2 + sh) / (sh * 2));
    // Centred with integer halves: 16:9 in 640x480 gives (0, 60, 640, 360), and an odd leftover
    // pixel goes to the right or bottom bar.
    return {(AreaWidth - width) / 2, (AreaHeight - height) / 2, width, height};
}

std::string PreviewTimeText(std::int64_t PositionMs, std::int64_t DurationMs)
{
    // Adding 500 before the clock cuts rounds to the nearest second: 1 499 ms shows 0:00:01, 1 500
    // ms shows 0:00:02.
    return Clock(PositionMs) + " / " + Clock(DurationMs >= 0 ? DurationMs + 500 : DurationMs);
}

PreviewAction PreviewKeyAction(PreviewKey Key)
{
    // A key with no binding falls back to Close.
    for (const PreviewKeyBinding& binding : PreviewKeys)
        if (binding.Key == Key)
            return binding.Action;
    return PreviewAction::Close;
}

std::optional<std::int64_t> PreviewSeekTarget(PreviewAction Action, std::int64_t PositionMs,
                                              std::int64_t DurationMs)
{
    std::int64_t target = 0;
    switch (Action) {
    case PreviewAction::StepBack:
        target = PositionMs - PreviewStepMs;
        break;
    case PreviewAction::StepForward:
        target = PositionMs + PreviewStepMs;
        break;
    case PreviewAction::ToStart:
        break;
    case PreviewAction::PlayPause:
    case PreviewAction::Close:
        return std::nullopt;
    }
    // A known duration caps the target: position 58 000 of 60 000 plus a 5 000 step gives 60 000.
    if (DurationMs > 0)
        target = std::min(target, DurationMs);
    // Then floored at 0: a step back from 3 000 gives 0.
    return std::max<std::int64_t>(0, target);
}

} // namespace splicora
