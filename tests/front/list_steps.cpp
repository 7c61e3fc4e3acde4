// SPDX-License-Identifier: GPL-3.0-or-later
#include "list_steps.h"

#include "source_list.h"

#include <gtest/gtest.h>
#include <sstream>

namespace splicora::test
{

// The script is split at ';' and only the first two words of each step are read, so spaces around
// them do not matter and extra words are dropped. A step with no argument passes an empty Argument
// to Extra, and select gives Argument to std::stoi, which throws when it is not a number.
void RunListSteps(SourceList& List, const std::string& Script, const ExtraListStep& Extra)
{
    std::istringstream steps(Script);
    std::string step;
    while (std::getline(steps, step, ';')) {
        std::istringstream words(step);
        std::string command;
        std::string argument;
        words >> command >> argument;
        if (command == "select")
            List.SetRow(std::stoi(argument));
        else if (command == "up")
            List.MoveSelectedUp();
        else if (command == "down")
            List.MoveSelectedDown();
        else if (command == "remove")
            List.RemoveSelected();
        else if (command == "clear")
            List.ClearList();
        else if (!Extra(command, argument))
            ADD_FAILURE() << "unknown step " << step;
    }
}

} // namespace splicora::test
