// SPDX-License-Identifier: GPL-3.0-or-later
// Checks a window the Qt front end made against the front layer's description of it.
#pragma once

#include "window_designs.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace splicora::test
{

// What a window fills in or moves when it is made; by default the table's own caption and place.
struct DesignCheckOptions {
    std::function<QString(const ControlDesign&)> Caption;
    std::function<DesignPlace(const ControlDesign&)> Place;
};

// Every control of Design on Window: its name, kind, place (a control that fits its text: its
// top-left corner, and its whole text shown), caption, enabled state and font. The client size
// is left to the caller, as some windows grow to their texts. Under QT_SCALE_FACTOR the places
// stay those of the table, in device-independent pixels, and the window's pixel ratio is checked.
void CheckAgainstDesign(QWidget* Window, const WindowDesign& Design, const DesignCheckOptions& Options = {});

// The names of Design's enabled controls in Tab order.
QStringList DesignedTabOrder(const WindowDesign& Design);

} // namespace splicora::test
