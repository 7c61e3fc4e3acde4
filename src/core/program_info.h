// SPDX-License-Identifier: GPL-3.0-or-later
// Program-wide constants shown by the link labels and the About box.
#pragma once

namespace splicora
{

inline constexpr const char* ApplicationTitle = "Splicora";
// Written without a trailing slash: the About box appends "/" and a page name.
inline constexpr const char* HomePageUrl = "https://splicora.example.org";
inline constexpr const char* AuthorName = "The Splicora team";
inline constexpr const char* AuthorEmail = "team@splicora.example.org";

} // namespace splicora
