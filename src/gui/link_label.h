// SPDX-License-Identifier: GPL-3.0-or-later
// A label that works as a link: blue, underlined, a pointing hand, and a click signal.
#pragma once

#include "ports.h"

#include <QLabel>
#include <QString>
#include <string>

namespace splicora
{

class LinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit LinkLabel(const QString& Text, QWidget* Parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    bool pressed = false;
};

// The links port of the Qt front end: the desktop's handler for the link's scheme.
class DesktopLinks : public LinkPort
{
public:
    bool OpenLink(const std::string& Target) override;
};

} // namespace splicora
