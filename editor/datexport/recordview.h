#pragma once

#include "datfolder.h"

#include <QByteArray>
#include <QString>

namespace cw
{

struct HeroImport;

// Texts the Game Data window shows for a stored record.

// The record decoded field by field (offset, name, value) when it has the
// layout of one of the four records the send writes; otherwise its hex dump.
QString recordText(DatFile file, const QByteArray &key, const QByteArray &value);

// Offset, 16 bytes in hex and as characters, per line.
QString hexDump(const QByteArray &bytes);

// What the import gathered for a character: the hero, its power, object and
// portrait records, its language lines, and what could not come back exactly.
QString importText(const HeroImport &imported);

// The power, object and portrait records the import read, each decoded.
QString gatheredRecordsText(const HeroImport &imported);

} // namespace cw
