// SPDX-License-Identifier: GPL-3.0-or-later
// Qt widgets made, placed and ordered from the front layer's window descriptions.
#pragma once

#include "window_designs.h"

#include <QString>
#include <QWidget>

namespace splicora
{

// Makes the control of Design on Window with Caption, in its font and at its place. The grids are
// their windows' own to make (they need their rows); PlaceDesignedControl places them.
QWidget* MakeDesignedControl(const ControlDesign& Design, const QString& Caption, QWidget* Window);
// Gives Control its name, the font of its design and its place; a control that fits its text is
// sized to it from the design's top-left corner.
void PlaceDesignedControl(QWidget* Control, const ControlDesign& Design);
// The control of Role that MakeDesignedControl made on Window.
template <typename Control>
Control* DesignedControl(QWidget* Window, const WindowDesign& Design, int Role)
{
    return Window->findChild<Control*>(QString::fromLatin1(Design.Control(Role).Name));
}

// Chains the Tab order of Window's controls as the table numbers them.
void ApplyDesignedTabOrder(QWidget* Window, const WindowDesign& Design);

} // namespace splicora
