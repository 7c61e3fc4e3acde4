// SPDX-License-Identifier: GPL-3.0-or-later
// What every program of Splicora settles once at start-up, before any window exists.
#pragma once

namespace splicora
{

// The page of the home page the About box links to.
inline constexpr const char* ProgramAboutPage = "splicora";

// Chooses the dialog language from the system's default language and sets the About box's page name.
void ApplyStartUpSettings();

} // namespace splicora
