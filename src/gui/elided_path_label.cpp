// SPDX-License-Identifier: GPL-3.0-or-later
#include "elided_path_label.h"

#include <QPainter>
#include <QStyle>

namespace splicora
{

ElidedPathLabel::ElidedPathLabel(QWidget* Parent) : QLabel(Parent)
{
    // Paths are never markup, whatever characters they hold.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void ElidedPathLabel::SetPath(const QString& Path)
{
    setText(Path);
    setToolTip(Path);
}

QString ElidedPathLabel::ShownText() const
{
    // A path wider than the contents is cut on the left to an ellipsis and its tail, such as
    // …/videos/clip.vob.
    return fontMetrics().elidedText(text(), Qt::ElideLeft, contentsRect().width());
}

void ElidedPathLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Draws ShownText in place of QLabel's own painting, with the label's alignment, palette and
    // enabled state, so the full text() is never drawn.
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(alignment()), palette(), isEnabled(),
                          ShownText(), foregroundRole());
}

} // namespace splicora
