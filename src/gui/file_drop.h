// SPDX-License-Identifier: GPL-3.0-or-later
// Files and folders dragged from the file manager onto a view: the view takes them as a copy (the
// sources stay where they are) and hands their paths on as one batch.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QAbstractScrollArea;

namespace splicora
{

// Paths are bytes as the system names the files, decoded from the drop's file: addresses.
using DroppedPathsHandler = std::function<void(const std::vector<std::string>& Paths)>;

// From now on View takes drops of local files and folders and calls Handler with their paths, in
// the order the file manager gave them, once the drop itself is over. Other drops are refused.
void AcceptFileDrops(QAbstractScrollArea& View, DroppedPathsHandler Handler);

} // namespace splicora
