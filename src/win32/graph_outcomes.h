// SPDX-License-Identifier: GPL-3.0-or-later
// What the preview window says for what DirectShow answered: every HRESULT that building or running
// the graph can give, and every event that ends or breaks playing, becomes one of the preview's own
// notices. The system's texts for these codes are no help ("Error: 0x80040265" at best).
#pragma once

#include "preview.h"
#include "preview_graph.h"

#include <optional>
#include <span>
#include <windows.h>

namespace splicora::win32
{

struct HresultOutcome {
    HRESULT Code;
    PreviewOutcome Outcome;
};

// The codes with an outcome of their own; any other failure of building is NotPlayable and any
// other error while playing is FileUnreadable.
std::span<const HresultOutcome> HresultOutcomes();

// The outcome of a graph's building: None when the picture shows (a partial render that left only
// the sound out plays silently), MissingDecoder when video came out of a filter, or lies in the
// stream, and nothing could decode it, NoVideo when the stream holds sound alone, otherwise the
// code's.
PreviewOutcome BuildOutcome(const GraphBuild& Build);

// The outcome of an error the running graph reported with Code.
PreviewOutcome RunErrorOutcome(HRESULT Code);

// The outcome a graph event brings (EC_COMPLETE: EndOfFile; EC_ERRORABORT and its kin: the error's);
// none for the events that change nothing the preview says.
std::optional<PreviewOutcome> EventOutcome(long EventCode, LONG_PTR Param1);

} // namespace splicora::win32
