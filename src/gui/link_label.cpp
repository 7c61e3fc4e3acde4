#include "link_label.h"

#include "file_helpers.h"
#include "qt_text.h"

#include <QMouseEvent>

namespace splicora
{

namespace
{

std::function<bool(const std::string&)>& linkOpener()
{
    static std::function<bool(const std::string&)> opener;
    return opener;
}

} // namespace

TLinkLabel::TLinkLabel(const QString& Text, QWidget* Parent) : QLabel(Text, Parent)
{
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(colours);
    setForegroundRole(QPalette::WindowText);
    // Only these two attributes are set: face and size still come from the parent.
    QFont linkFont;
    linkFont.setUnderline(true);
    linkFont.setBold(false);
    setFont(linkFont);
}

void TLinkLabel::mousePressEvent(QMouseEvent* Event)
{
    FPressed = Event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(Event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* Event)
{
    const bool click =
        FPressed && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
    FPressed = false;
    QLabel::mouseReleaseEvent(Event);
    if (click)
        emit clicked();
}

bool OpenLinkText(const QString& Target)
{
    const std::string target = TextFromQString(Target);
    if (linkOpener())
        return linkOpener()(target);
    return OpenLink(target);
}

namespace LinkHook
{

void setOpener(std::function<bool(const std::string&)> Opener)
{
    linkOpener() = std::move(Opener);
}

void reset()
{
    linkOpener() = nullptr;
}

} // namespace LinkHook

} // namespace splicora
