#pragma once

#include <QByteArray>
#include <QList>

namespace cw
{

// A picture as 32-bit ARGB pixels, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    QList<quint32> pixels;
};

// A 64 x 128 hero portrait drawn from three colours: a background, a costume
// (cape and shoulders) and a mask across the face.
Picture drawPortrait(quint32 background, quint32 costume, quint32 mask);

// An uncompressed 24-bit TARGA file of the picture (top-left origin).
QByteArray targaBytes(const Picture &picture);

// An uncompressed 32-bit DDS file (A8R8G8B8, one mip level) of the picture.
QByteArray ddsBytes(const Picture &picture);

} // namespace cw
