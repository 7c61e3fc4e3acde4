// SPDX-License-Identifier: GPL-3.0-or-later
// The eight-language table of dialog captions and About-box texts, and the row in use.
#pragma once

#include <cstdint>
#include <string>

namespace splicora
{

inline constexpr int LanguageCount = 8;
inline constexpr int DialogTextSlots = 11;

// Columns of DialogTexts.
enum DialogSlot : int {
    dtErrorCaption = 0,
    dtInformationCaption = 1,
    dtWarningCaption = 2,
    dtQuestionCaption = 3,
    dtAboutCaption = 4,
    dtVersion = 5,
    dtFreeware = 6,
    dtCopyright = 7,
    dtWeb = 8,
    dtEmail = 9,
    dtOk = 10,
};

// Rows: English, Czech, German, Spanish, Portuguese, French, Italian, Russian. UTF-8.
extern const char* const DialogTexts[LanguageCount][DialogTextSlots];

// The "Add DVD" window's texts, in the same eight rows.
inline constexpr int DvdTextSlots = 13;
enum DvdTextSlot : int {
    dvWindowCaption = 0,
    dvTitleSetColumn,
    dvPlayingTimeColumn,
    dvTitlesColumn,
    dvFilesColumn,
    dvSizeColumn,
    dvResolutionColumn,
    dvAspectRatioColumn,
    dvFrameRateColumn,
    dvCancel,
    // Follows the numbers of the parts a title set lacks: "(missing: 2)".
    dvMissingParts,
    // The information box for a folder without title sets; the folder follows on its own line.
    dvNoDvdVideo,
    // The window's caption line above the list.
    dvChooseLine,
};
extern const char* const DvdTexts[LanguageCount][DvdTextSlots];

// The row in use; 0 (English) until DetectLanguage finds another.
extern std::uint8_t LanguageIndex;

// About box settings: a title replacing the application title when not empty, and the page
// name appended to the home page address.
extern std::string AboutTitle;
extern std::string AboutPage;

// The row for a Windows language identifier (primary language in its low 8 bits), or -1 when
// the language has no row of its own.
int LanguageRowFor(std::uint16_t LangId);

// Sets LanguageIndex from the system's default language; leaves it alone for languages without a row.
void DetectLanguage();

// The text of DialogTexts[LanguageIndex][Slot].
const char* DialogText(DialogSlot Slot);
// The text of DvdTexts[LanguageIndex][Slot].
const char* DvdText(DvdTextSlot Slot);

// What the application's standard error box shows for an error message: the message with a full
// stop appended when its last character's code is above that of the full stop.
std::string StandardErrorText(const std::string& Message);
// The same for an error about a file: the message as above, then the file's path on its own line
// (no full stop after it); the message alone when Path is empty.
std::string StandardErrorText(const std::string& Message, const std::string& Path);

} // namespace splicora
