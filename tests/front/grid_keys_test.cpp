// SPDX-License-Identifier: GPL-3.0-or-later
// Delete, Ctrl+Up and Ctrl+Down in the grid work the list as the buttons do; other keys and
// other modifiers are left to the grid.
#include "grid_keys.h"
#include "source_list.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace splicora
{
namespace
{

void Fill(SourceList& List, const std::vector<std::string>& Paths)
{
    for (const std::string& path : Paths) {
        const int row = List.ReserveRow();
        List.SetCell(source_column::FileName, row, path);
        List.SetCell(source_column::FileSize, row, "1 B");
        List.SetRow(row);
    }
}

TEST(GridKeys, WorkTheListAsTheButtonsDo)
{
    struct Case {
        GridKey Key;
        bool Ctrl, Shift, Alt;
        bool Taken;
        std::vector<std::string> After;
        int Row;
    };
    const Case cases[] = {
        {GridKey::Delete, false, false, false, true, {"a", "c"}, 2},
        {GridKey::Up, true, false, false, true, {"b", "a", "c"}, 1},
        {GridKey::Down, true, false, false, true, {"a", "c", "b"}, 3},
        // The grid's own: moving the selection, extending it, Ctrl+Delete in nothing.
        {GridKey::Up, false, false, false, false, {"a", "b", "c"}, 2},
        {GridKey::Down, true, true, false, false, {"a", "b", "c"}, 2},
        {GridKey::Delete, true, false, false, false, {"a", "b", "c"}, 2},
        {GridKey::Delete, false, false, true, false, {"a", "b", "c"}, 2},
        {GridKey::Other, true, false, false, false, {"a", "b", "c"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        SourceList list;
        Fill(list, {"a", "b", "c"});
        list.SetRow(2);
        EXPECT_EQ(RunGridKey(list, c.Key, c.Ctrl, c.Shift, c.Alt), c.Taken);
        EXPECT_EQ(list.CollectSourceFiles(), c.After);
        EXPECT_EQ(list.Row(), c.Row);
    }

    // At the ends the keys are still the list's, and change nothing.
    SourceList list;
    Fill(list, {"a"});
    EXPECT_TRUE(RunGridKey(list, GridKey::Up, true, false, false));
    EXPECT_TRUE(RunGridKey(list, GridKey::Down, true, false, false));
    EXPECT_EQ(list.CollectSourceFiles(), std::vector<std::string>{"a"});
    EXPECT_TRUE(RunGridKey(list, GridKey::Delete, false, false, false));
    EXPECT_TRUE(list.CollectSourceFiles().empty());
}

} // namespace
} // namespace splicora
