// SPDX-License-Identifier: GPL-3.0-or-later
// The message boxes of the table drawn as Qt boxes, modal over the active window.
#pragma once

#include "message_box_table.h"
#include "ports.h"

#include <QMessageBox>
#include <memory>

namespace splicora
{

// A Qt box as Data describes it (icon, caption, text, buttons, default and Esc button), owned by
// Owner's window.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxData& Data, QWidget* Owner);

// Shows Box modally over the active window and returns the button chosen.
BoxAnswer ShowMessageBox(const MessageBoxData& Box);

// The boxes port of the Qt front end.
class QtBoxes : public BoxPort
{
public:
    BoxAnswer ShowBox(const MessageBoxData& Box) override { return ShowMessageBox(Box); }
};

} // namespace splicora
