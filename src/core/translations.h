// SPDX-License-Identifier: GPL-3.0-or-later
// The texts the program shows in the user's language, and the language in use. Each text stands
// with its eight translations in one entry of translations.cpp; adding a text is a value of
// TextId and its entry there.
#pragma once

#include <cstdint>

namespace splicora
{

// English, Czech, German, Spanish, Portuguese, French, Italian, Russian.
inline constexpr int LanguageCount = 8;

enum class TextId : int {
    // Message box captions.
    ErrorCaption,
    InformationCaption,
    WarningCaption,
    QuestionCaption,
    // The About box; its OK button is the DVD window's too.
    AboutCaption,
    VersionWord,
    FreewareLine,
    CopyrightWords,
    WebCaption,
    EmailCaption,
    OkButton,
    // The "Add DVD" window: its caption, its column headers, its Cancel button.
    DvdWindowCaption,
    DvdTitleSetColumn,
    DvdPlayingTimeColumn,
    DvdTitlesColumn,
    DvdFilesColumn,
    DvdSizeColumn,
    DvdResolutionColumn,
    DvdAspectRatioColumn,
    DvdFrameRateColumn,
    CancelButton,
    // Follows the numbers of the parts a title set lacks: "(missing: 2)".
    DvdMissingParts,
    // The information box for a folder without title sets; the folder follows on its own line.
    DvdNotFound,
    // The window's caption line above the list.
    DvdChooseLine,
    // The preview window: its caption word (" - " and the file's name follow) and its button.
    PreviewCaption,
    PlayButton,
    PauseButton,
    // What the preview shows in its video area when it cannot show the picture, or has reached
    // the end. PreviewMissing starts the line that names a missing part of the system.
    PreviewNotPlayable,
    PreviewNoVideo,
    PreviewMissingDecoder,
    PreviewMissing,
    PreviewFileUnreadable,
    PreviewEndOfFile,
    Count,
};

// The language in use, in the order above; 0 (English) until DetectLanguage finds another.
extern std::uint8_t LanguageIndex;

// The language for a Windows language identifier (primary language in its low 8 bits), or -1 when
// the language has no translations of its own.
int LanguageRowFor(std::uint16_t LangId);

// Sets LanguageIndex from the system's default language; leaves it alone for languages without
// translations.
void DetectLanguage();

// Id's text in the language in use, UTF-8; English for a LanguageIndex outside the languages.
const char* Translated(TextId Id);

} // namespace splicora
