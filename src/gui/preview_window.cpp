// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_window.h"

#include <QApplication>
#include <QPushButton>

namespace splicora
{

TFPreview* FPreview = nullptr;

TFPreview::TFPreview(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("FPreview"));
    setWindowTitle(QStringLiteral("Preview"));
    setFixedSize(400, 320);
    FPlayButton = new QPushButton(QStringLiteral("Play"), this);
    FPlayButton->setObjectName(QStringLiteral("BBPlay"));
    FPlayButton->setGeometry(162, 280, 75, 25);
}

} // namespace splicora
