// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed-size label for a path: drawn right-aligned and, when too long, cut on the left so the
// file name at its end stays readable. text() keeps the whole path; the tooltip shows it too.
#pragma once

#include <QLabel>

namespace splicora
{

class ElidedPathLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedPathLabel(QWidget* Parent = nullptr);

    // Sets the text and the tooltip to Path.
    void SetPath(const QString& Path);
    // What is drawn at the label's present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* Event) override;
};

} // namespace splicora
