#include "mpeg_samples.h"

#include <QFile>

namespace splicora::test
{

bool WriteMpegFile(const QString& Path, const MpegSample& Sample)
{
    return WriteMpegFile(Path.toStdString(), Sample);
}

bool WritePlainFile(const QString& Path, qint64 Size)
{
    QFile file(Path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes(static_cast<qsizetype>(Size), 'x');
    return file.write(bytes) == Size;
}

} // namespace splicora::test
