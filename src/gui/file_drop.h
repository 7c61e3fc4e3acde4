// Files and folders dragged from the file manager onto a view: the view takes them as a copy (the
// sources stay where they are) and hands their paths on as one batch.
#pragma once

#include <QStringList>
#include <functional>

class QAbstractScrollArea;

namespace splicora
{

using DroppedPathsHandler = std::function<void(const QStringList& Paths)>;

// From now on View takes drops of local files and folders and calls Handler with their paths, in
// the order the file manager gave them, once the drop itself is over. Other drops are refused.
void AcceptFileDrops(QAbstractScrollArea& View, DroppedPathsHandler Handler);

} // namespace splicora
