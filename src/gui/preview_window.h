// SPDX-License-Identifier: GPL-3.0-or-later
// The preview window: created at start-up, reached only through the always disabled "Preview" button.
#pragma once

#include <QDialog>

class QPushButton;

namespace splicora
{

class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewWindow(QWidget* Parent = nullptr);

private:
    QPushButton* playButton = nullptr;
};

} // namespace splicora
