// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only, seekable QIODevice over the bytes of a piece list, for the media player to read a
// row made of pieces of files as one stream.
#pragma once

#include "file_pieces.h"

#include <QIODevice>

namespace splicora
{

class PieceDevice : public QIODevice
{
    Q_OBJECT
public:
    explicit PieceDevice(PieceList Pieces, QObject* Parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override;

protected:
    // A file that fails to read ends the stream with an error (-1) and the reason in errorString().
    qint64 readData(char* Data, qint64 MaxSize) override;
    qint64 writeData(const char* Data, qint64 MaxSize) override;

private:
    PieceReader reader;
};

} // namespace splicora
