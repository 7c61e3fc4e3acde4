// SPDX-License-Identifier: GPL-3.0-or-later
#include "piece_device.h"

#include "file_io.h"

namespace splicora
{

// The reader takes the piece list by move and serves every read.
PieceDevice::PieceDevice(PieceList Pieces, QObject* Parent) : QIODevice(Parent), reader(std::move(Pieces)) {}

qint64 PieceDevice::size() const
{
    return reader.Size();
}

qint64 PieceDevice::readData(char* Data, qint64 MaxSize)
{
    // A zero or negative request reads nothing and returns 0.
    if (MaxSize <= 0)
        return 0;
    try {
        // Reads at the current pos(); QIODevice advances the position by the count returned.
        return static_cast<qint64>(reader.ReadAt(pos(), Data, static_cast<std::size_t>(MaxSize)));
    } catch (const IoError& Error) {
        setErrorString(QString::fromUtf8(Error.what()));
        return -1;
    }
}

qint64 PieceDevice::writeData(const char* /*Data*/, qint64 /*MaxSize*/)
{
    // Read-only: every write fails.
    return -1;
}

} // namespace splicora
