// SPDX-License-Identifier: GPL-3.0-or-later
// Portable file and system helpers built on the platform layer.
#pragma once

#include "platform.h"

#include <string>

namespace splicora
{

// The four version numbers of the executable at Path, such as 1.1.3.7; empty when it has none.
std::string GetFileVersionText(const std::string& Path);
// Everything before the second ".": 1.1.3.7 gives 1.1; the whole text when it has fewer dots.
std::string ShortVersion(const std::string& Version);
// False for a blank target; otherwise hands the target, blanks and all, to ShellOpen.
bool OpenLink(const std::string& Target);
// Trims characters up to and including the space at both ends.
std::string TrimBlanks(const std::string& Text);

} // namespace splicora
