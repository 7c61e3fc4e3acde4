// SPDX-License-Identifier: GPL-3.0-or-later
// A DirectShow source filter that serves the bytes of a piece list (a DVD title's cells over its
// VOB files) as one MPEG-2 program stream: one output pin that the system's splitter pulls from
// through IAsyncReader, as it would from the system's own file source. Read-only.
#pragma once

#include "com_holder.h"
#include "file_pieces.h"

#include <dshow.h>

namespace splicora::win32
{

// A new filter over Pieces, with one reference for the caller.
ComHolder<IBaseFilter> MakePieceSourceFilter(const PieceList& Pieces);

// The code of the last read of Filter (made by MakePieceSourceFilter) that failed; S_OK when none
// did. A splitter that meets a failed read says only that it cannot render the stream.
HRESULT PieceReadFailure(IBaseFilter* Filter);

} // namespace splicora::win32
