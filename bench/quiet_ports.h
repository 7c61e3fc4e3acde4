// SPDX-License-Identifier: GPL-3.0-or-later
// Ports for timing the Qt windows: every box answers at once (OK, or No to a question) and is
// kept, dialogs are cancelled, links go nowhere; batches are ordered by Qt's collation, as in the
// program.
#pragma once

#include "message_box_table.h"
#include "path_order.h"
#include "ports.h"

#include <vector>

namespace splicora
{

class QuietBoxes : public BoxPort
{
public:
    std::vector<MessageBoxData> Shown;
    BoxAnswer ShowBox(const MessageBoxData& Box) override
    {
        Shown.push_back(Box);
        return Box.Buttons == BoxButtons::Ok ? BoxAnswer::Ok : BoxAnswer::No;
    }
};

class QuietDialogs : public DialogPort
{
public:
    std::optional<std::vector<std::string>> ChooseFiles(const FileDialogSettings&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> ChooseSaveFile(const FileDialogSettings&) override { return std::nullopt; }
    std::optional<std::string> ChooseFolder() override { return std::nullopt; }
};

class QuietLinks : public LinkPort
{
public:
    bool OpenLink(const std::string&) override { return false; }
};

struct QuietPorts {
    QuietBoxes Boxes;
    QuietDialogs Dialogs;
    QtPathCollation Collation;
    QuietLinks Links;
    SystemClock Clock;
    Ports Bundle{Boxes, Dialogs, Collation, Links, Clock};
};

} // namespace splicora
