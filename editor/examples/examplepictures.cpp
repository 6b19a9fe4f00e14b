/*
 * Draws the example hero portrait as a list of ARGB pixels and encodes pictures as uncompressed
 * TARGA or DDS files. drawPortrait colours each pixel by testing shapes in a fixed order, and each
 * later shape paints over the earlier ones. The two encoders each write a little-endian header,
 * then the pixels row by row from the top.
 */
#include "examplepictures.h"

namespace cw
{

namespace
{

// Low byte first: 128 becomes 0x80 0x00.
void appendLe16(QByteArray &bytes, int value)
{
    bytes += char(value & 0xFF);
    bytes += char((value >> 8) & 0xFF);
}

void appendLe32(QByteArray &bytes, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes += char((value >> shift) & 0xFF);
}

// Inside the ellipse with centre (cx, cy) and radii rx, ry.
bool inEllipse(int x, int y, double cx, double cy, double rx, double ry)
{
    // Pixel centres are tested (x + 0.5), so the shape is symmetric about the centre. A point is
    // inside when the sum of its squared scaled distances is at most 1.
    const double dx = (x + 0.5 - cx) / rx;
    const double dy = (y + 0.5 - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

constexpr quint32 kSkin = 0xfff0c29a;
constexpr quint32 kEye = 0xffffffff;

} // namespace

Picture drawPortrait(quint32 background, quint32 costume, quint32 mask)
{
    Picture picture{64, 128, {}};
    picture.pixels.reserve(picture.width * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            quint32 colour = background;
            // The centre lies on the bottom edge (y 128), so only the upper half of this ellipse
            // shows.
            if (inEllipse(x, y, 32, 128, 34, 52)) // shoulders and cape
                colour = costume;
            if (x >= 26 && x < 38 && y >= 60 && y < 80) // neck
                colour = kSkin;
            if (inEllipse(x, y, 32, 44, 17, 22)) // head
                colour = kSkin;
            // The mask is the band of rows 36 to 45, cut to the head ellipse, so it stays within
            // the face outline.
            if (y >= 36 && y < 46 && x >= 15 && x < 49 && inEllipse(x, y, 32, 44, 17, 22))
                colour = mask;
            // The eyes are tested last, so they sit on top of the mask.
            if ((inEllipse(x, y, 25, 41, 3.5, 2.5) || inEllipse(x, y, 39, 41, 3.5, 2.5)))
                colour = kEye;
            picture.pixels.append(colour);
        }
    }
    return picture;
}

QByteArray targaBytes(const Picture &picture)
{
    // The header starts as 18 zero bytes with image type 2. Truncating to 12 keeps the zeroed
    // leading fields, and width, height, depth and descriptor (2 + 2 + 1 + 1 bytes) bring it back
    // to 18.
    QByteArray bytes(18, '\0');
    bytes[2] = 2; // uncompressed true colour
    bytes.truncate(12);
    appendLe16(bytes, picture.width);
    appendLe16(bytes, picture.height);
    bytes += char(24);   // bits per pixel
    bytes += char(0x20); // rows from the top
    bytes.reserve(bytes.size() + picture.pixels.size() * 3);
    // Alpha is dropped: each pixel becomes blue, green, red, so 64 x 128 pixels take 24576 bytes
    // after the header.
    for (quint32 argb : picture.pixels) {
        bytes += char(argb & 0xFF);         // blue
        bytes += char((argb >> 8) & 0xFF);  // green
        bytes += char((argb >> 16) & 0xFF); // red
    }
    return bytes;
}

QByteArray ddsBytes(const Picture &picture)
{
    constexpr quint32 kCaps = 0x1, kHeight = 0x2, kWidth = 0x4, kPitch = 0x8, kPixelFormat = 0x1000;
    constexpr quint32 kAlphaPixels = 0x1, kRgb = 0x40, kTexture = 0x1000;
    QByteArray bytes("DDS ");
    // The 124 bytes after the magic hold the fields up to mip levels (28 bytes), 44 reserved, the
    // 32-byte pixel format and 20 bytes of caps. Height comes before width.
    appendLe32(bytes, 124); // header size
    appendLe32(bytes, kCaps | kHeight | kWidth | kPitch | kPixelFormat);
    appendLe32(bytes, quint32(picture.height));
    appendLe32(bytes, quint32(picture.width));
    appendLe32(bytes, quint32(picture.width * 4)); // pitch
    appendLe32(bytes, 0);                          // depth
    appendLe32(bytes, 0);                          // mip levels
    bytes += QByteArray(44, '\0');                 // reserved
    appendLe32(bytes, 32);                         // pixel format size
    appendLe32(bytes, kAlphaPixels | kRgb);
    appendLe32(bytes, 0);  // no FourCC
    appendLe32(bytes, 32); // bits per pixel
    // The red, green, blue and alpha masks match the ARGB word, so each pixel is simply written as
    // its 32-bit value.
    appendLe32(bytes, 0x00FF0000);
    appendLe32(bytes, 0x0000FF00);
    appendLe32(bytes, 0x000000FF);
    appendLe32(bytes, 0xFF000000);
    appendLe32(bytes, kTexture);
    for (int i = 0; i < 4; ++i) // caps 2..4 and reserved
        appendLe32(bytes, 0);
    for (quint32 argb : picture.pixels)
        appendLe32(bytes, argb);
    return bytes;
}

} // namespace cw
