#include "merge_window.h"

namespace splicora {

TFMerge* FMerge = nullptr;

TFMerge::TFMerge(QWidget* Parent) : QDialog(Parent) {}

void StartMerge(const TArrayOfString&, const QString&) {}

} // namespace splicora
