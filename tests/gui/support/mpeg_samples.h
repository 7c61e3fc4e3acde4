// SPDX-License-Identifier: GPL-3.0-or-later
// Real MPEG program streams for the Qt tests: the streams of tests/front/mpeg_streams.h, copied where
// needed, named with Qt's strings.
#pragma once

#include "mpeg_streams.h"

#include <QString>

namespace splicora::test
{

struct QtMpegSample {
    int Width = 720;
    int Height = 576;
    QString Aspect = QStringLiteral("16:9");
    QString Rate = QStringLiteral("25");
};

// Copies the half-second stream with Sample's picture properties to Path; false when there is none.
bool WriteMpegFile(const QString& Path, const QtMpegSample& Sample = {});

// Writes Size bytes that hold no sequence header.
bool WritePlainFile(const QString& Path, qint64 Size);

} // namespace splicora::test
