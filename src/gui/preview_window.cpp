// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_window.h"

#include <QApplication>
#include <QPushButton>

namespace splicora
{

PreviewWindow::PreviewWindow(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(QStringLiteral("Preview"));
    setFixedSize(400, 320);
    playButton = new QPushButton(QStringLiteral("Play"), this);
    playButton->setObjectName(QStringLiteral("play"));
    playButton->setGeometry(162, 280, 75, 25);
}

} // namespace splicora
