// SPDX-License-Identifier: GPL-3.0-or-later
// The first column follows the grid's visible width as a vertical scroll bar comes and goes.
#include "column_fit.h"

#include <gtest/gtest.h>

namespace splicora
{
namespace
{

TEST(FirstColumnFit, GivesAndTakesWhatTheVisibleWidthLosesOrGains)
{
    FirstColumnFit fit;
    // Before the first fit there is nothing to follow.
    EXPECT_EQ(fit.Follow(650, 290), 290);
    fit.Fitted(670);
    struct Step {
        int Client, Before, After;
    };
    const Step steps[] = {
        {670, 310, 310}, // no change
        {653, 310, 293}, // the bar appears
        {653, 250, 250}, // the user narrowed the column: that stays
        {670, 250, 267}, // the bar goes
        {600, 60, FirstColumnFit::MinimumWidth},
    };
    for (const Step& step : steps)
        EXPECT_EQ(fit.Follow(step.Client, step.Before), step.After) << step.Client;
}

} // namespace
} // namespace splicora
