// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpeg_samples.h"

#include <QFile>

namespace splicora::test
{

// Converts each Qt string to a std::string and hands the sample to the std::string overload, so
// both test layers share the same streams.
bool WriteMpegFile(const QString& Path, const QtMpegSample& Sample)
{
    return WriteMpegFile(
        Path.toStdString(),
        MpegSample{Sample.Width, Sample.Height, Sample.Aspect.toStdString(), Sample.Rate.toStdString()});
}

bool WritePlainFile(const QString& Path, qint64 Size)
{
    QFile file(Path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Every byte is 'x', so the file holds no sequence header; Truncate drops any longer content
    // an earlier run left.
    const QByteArray bytes(static_cast<qsizetype>(Size), 'x');
    return file.write(bytes) == Size;
}

} // namespace splicora::test
