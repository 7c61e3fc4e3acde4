#include "mpeg_samples.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

namespace splicora::test
{

namespace
{

QString sampleKey(const MpegSample& Sample)
{
    QString key =
        QStringLiteral("%1x%2_%3_%4").arg(Sample.Width).arg(Sample.Height).arg(Sample.Aspect, Sample.Rate);
    key.replace(QLatin1Char(':'), QLatin1Char('-'));
    key.replace(QLatin1Char('/'), QLatin1Char('-'));
    return key;
}

// ffmpeg runs once per kind of sample; later files are copies.
QString cachedSample(const MpegSample& Sample)
{
    static QTemporaryDir cache;
    static QHash<QString, QString> made;
    const QString key = sampleKey(Sample);
    if (made.contains(key))
        return made.value(key);
    const QString path = cache.filePath(key + QStringLiteral(".vob"));
    QProcess ffmpeg;
    ffmpeg.start(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-nostdin"), QStringLiteral("-loglevel"), QStringLiteral("error"),
         QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
         QStringLiteral("testsrc=size=%1x%2:rate=%3").arg(Sample.Width).arg(Sample.Height).arg(Sample.Rate),
         QStringLiteral("-t"), QStringLiteral("0.5"), QStringLiteral("-c:v"), QStringLiteral("mpeg2video"),
         // A maximum rate puts a real figure in the header instead of the all-ones "variable".
         QStringLiteral("-b:v"), QStringLiteral("6M"), QStringLiteral("-maxrate"), QStringLiteral("6M"),
         QStringLiteral("-bufsize"), QStringLiteral("1835k"), QStringLiteral("-aspect"), Sample.Aspect,
         QStringLiteral("-f"), QStringLiteral("vob"), path});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0)
        return {};
    made.insert(key, path);
    return path;
}

} // namespace

bool WriteMpegFile(const QString& Path, const MpegSample& Sample)
{
    const QString source = cachedSample(Sample);
    if (source.isEmpty())
        return false;
    QFile::remove(Path);
    return QFile::copy(source, Path);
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
