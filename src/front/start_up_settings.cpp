// SPDX-License-Identifier: GPL-3.0-or-later
#include "start_up_settings.h"

#include "about_lines.h"
#include "translations.h"

namespace splicora
{

// Settles the dialog language first, then points the About box at this program's page.
void ApplyStartUpSettings()
{
    DetectLanguage();
    AboutPage = ProgramAboutPage;
}

} // namespace splicora
