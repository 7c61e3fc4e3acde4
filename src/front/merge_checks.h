// SPDX-License-Identifier: GPL-3.0-or-later
// What "Merge files" checks and asks before a job starts: the target text, the list, the target's
// kind, the sources' pictures and an existing target; and the button taking one click at a time.
#pragma once

#include "ports.h"
#include "source_list.h"

#include <functional>
#include <string>

namespace splicora
{

// What "Merge files" hands the job to once every check has passed.
using StartMergeCall = std::function<void(const MergeSources&, const std::string&)>;

// The target text must hold more than blanks ("Target file is not specified"), then the list must
// hold a source ("There is no file in the list"), then the target must not name a device nor be a
// folder; each failure shows its error box and stops. Sources whose pictures differ are merged
// only when the user answers Yes (No is the default). A target that exists already is replaced
// only when the user answers Yes (No is the default); a target that is one of the sources is
// asked nothing, the engine refuses it. Otherwise StartMerge gets the rows and the target
// trimmed and made a full path.
void CheckAndStartMerge(const std::string& TargetText, const SourceList& List, BoxPort& Boxes,
                        const StartMergeCall& StartMerge);

// "Merge files" one click at a time. The click's boxes and the job handle waiting messages before
// and after the progress window disables the main window, so a second click already queued would
// run inside the first: it does nothing while the first is checked, asked about or run.
class MergeFilesButton
{
public:
    void Click(const std::string& TargetText, const SourceList& List, BoxPort& Boxes,
               const StartMergeCall& StartMerge);

private:
    bool busy = false;
};

} // namespace splicora
