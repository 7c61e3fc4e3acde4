// SPDX-License-Identifier: GPL-3.0-or-later
#include "link_label.h"

#include "file_helpers.h"

#include <QMouseEvent>

namespace splicora
{

LinkLabel::LinkLabel(const QString& Text, QWidget* Parent) : QLabel(Text, Parent)
{
    // Plain text so the caption shows as written; the windows in this document pass text() itself
    // to OpenLink, so markup would change the target.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(colours);
    // The palette change shows only because the label draws its text with the WindowText role.
    setForegroundRole(QPalette::WindowText);
    // Only these two attributes are set: face and size still come from the parent.
    QFont linkFont;
    linkFont.setUnderline(true);
    linkFont.setBold(false);
    setFont(linkFont);
}

void LinkLabel::mousePressEvent(QMouseEvent* Event)
{
    // Remembers whether the left button went down on this label; a release counts only after such
    // a press.
    pressed = Event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(Event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    // A press that is dragged off the label and released outside it is not a click.
    const bool click =
        pressed && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
    pressed = false;
    QLabel::mouseReleaseEvent(Event);
    // Emitted after QLabel has finished with the release, and after pressed is cleared.
    if (click)
        emit clicked();
}

bool DesktopLinks::OpenLink(const std::string& Target)
{
    // Qualified so it reaches the free function from file_helpers; an unqualified name here would
    // find this member and call itself.
    return splicora::OpenLink(Target);
}

} // namespace splicora
