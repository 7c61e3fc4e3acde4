// Real MPEG program streams written by ffmpeg, made once per test run and copied where needed.
#pragma once

#include <QString>

namespace splicora::test
{

struct MpegSample {
    int Width = 720;
    int Height = 576;
    QString Aspect = QStringLiteral("16:9");
    QString Rate = QStringLiteral("25");
};

// Writes a half-second stream with Sample's picture properties to Path; false when ffmpeg fails.
bool WriteMpegFile(const QString& Path, const MpegSample& Sample = {});

// Writes Size bytes that hold no sequence header.
bool WritePlainFile(const QString& Path, qint64 Size);

} // namespace splicora::test
