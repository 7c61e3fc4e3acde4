#include "window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace splicora
{

void PlaceOverOwner(QWidget& Window)
{
    const QWidget* owner = Window.parentWidget() ? Window.parentWidget()->window() : nullptr;
    const QScreen* desktop = owner ? owner->screen() : Window.screen();
    const QRect over = owner ? owner->frameGeometry() : desktop->availableGeometry();
    // The frame is not known before the first show; the owner's is a close guess.
    const QSize frame = Window.size() + (owner ? owner->frameGeometry().size() - owner->size() : QSize());
    QPoint topLeft =
        over.topLeft() + QPoint((over.width() - frame.width()) / 2, (over.height() - frame.height()) / 2);
    const QRect available = desktop->availableGeometry();
    topLeft.setX(
        std::max(std::min(topLeft.x(), available.x() + available.width() - frame.width()), available.left()));
    topLeft.setY(std::max(std::min(topLeft.y(), available.y() + available.height() - frame.height()),
                          available.top()));
    Window.move(topLeft);
}

} // namespace splicora
