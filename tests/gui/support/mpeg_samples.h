// Real MPEG program streams for the Qt tests: the front-layer tests' streams, copied where needed.
#pragma once

#include "mpeg_streams.h"

#include <QString>

namespace splicora::test
{

// Copies the half-second stream with Sample's picture properties to Path; false when there is none.
bool WriteMpegFile(const QString& Path, const MpegSample& Sample = {});

// Writes Size bytes that hold no sequence header.
bool WritePlainFile(const QString& Path, qint64 Size);

} // namespace splicora::test
