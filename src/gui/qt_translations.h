// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (the buttons of message boxes, the file dialogs' buttons, labels and titles) in the
// system's language, from Debian's qt6-translations-l10n, as the system's own dialogs speak it on
// Windows. The program's own texts are not Qt's and stay as they are.
#pragma once

class QLocale;

namespace splicora
{

// Replaces the Qt translation in use by the one for Language; false when there is none (English,
// or the translations are not installed), and Qt then speaks English.
bool InstallQtTranslations(const QLocale& Language);

} // namespace splicora
