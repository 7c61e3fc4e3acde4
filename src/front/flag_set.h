// SPDX-License-Identifier: GPL-3.0-or-later
// A flag that is set for as long as a scope runs and cleared on every way out of it.
#pragma once

namespace splicora
{

// Sets Flag for as long as it lives.
class FlagSet
{
public:
    explicit FlagSet(bool& Flag) : flag(Flag) { flag = true; }
    ~FlagSet() { flag = false; }
    FlagSet(const FlagSet&) = delete;
    FlagSet& operator=(const FlagSet&) = delete;

private:
    bool& flag;
};

} // namespace splicora
