// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_placement.h"

#include "screen_placement.h"

#include <QScreen>
#include <QWidget>

namespace splicora
{

void PlaceOverOwner(QWidget& Window)
{
    const QWidget* owner = Window.parentWidget() ? Window.parentWidget()->window() : nullptr;
    const QScreen* desktop = owner ? owner->screen() : Window.screen();
    const QRect available = desktop->availableGeometry();
    const QRect over = owner ? owner->frameGeometry() : available;
    // The frame is not known before the first show; the owner's is a close guess.
    const QSize frame = Window.size() + (owner ? owner->frameGeometry().size() - owner->size() : QSize());
    const auto rect = [](const QRect& Rect) {
        return ScreenRect{Rect.x(), Rect.y(), Rect.width(), Rect.height()};
    };
    const ScreenPoint topLeft = CentredInside(frame.width(), frame.height(), rect(over), rect(available));
    Window.move(topLeft.X, topLeft.Y);
}

} // namespace splicora
