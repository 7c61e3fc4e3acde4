// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts of list steps for the table-driven list tests.
#pragma once

#include <functional>
#include <string>

namespace splicora
{
class SourceList;
}

namespace splicora::test
{

// What a test adds to the list's own steps: true when it knew Command and did it.
using ExtraListStep = std::function<bool(const std::string& Command, const std::string& Argument)>;

// Runs steps such as "add C,A; select 2; up; down; remove; clear": each a command and an
// argument. select N, up, down, remove and clear are the list's own; Extra does the rest. A step
// that neither knows fails the test.
void RunListSteps(SourceList& List, const std::string& Script, const ExtraListStep& Extra);

} // namespace splicora::test
