#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace cw
{

class UdTemplate;

// Texts and numbers a record takes from the send rather than from the hero.
namespace DatInput
{
enum : int {
    Key = 0,       // the record's own key (the hero key; a power record's power key)
    PowerKey1 = 1, // PowerKey1 + n - 1: the key of power slot n, empty when not in use
    AiClass = 11,  // the batch's AI class, written instead of the hero's own
    TemplateClass, // the object record's template class
    PortraitPath,  // the head model path of the portrait record
    Mass,          // number texts, stored as single-precision values
    Pickup,
    Health,
    Scary,
    Count
};
} // namespace DatInput

// How a field of a database record is written.
enum class DatFieldKind {
    Constant, // the byte `value`, by the one-digit rule
    Label,    // the fixed text `label`
    Byte,     // the source record's byte at `source`, by the one-digit rule
    Text,     // the source record's `width`-byte text field at `source`, up to its
              // first NUL; an input `value` (>= 0), when given, is written instead
    Raw,      // `width` bytes of the source record, each as it is (0 writes nothing)
    Input,    // the text of input `value`; at most `width` bytes are read back
    Single,   // the number text of input `value` as four single-precision bytes,
              // least significant first, each as it is
};

struct DatField {
    const char *name;
    int offset;
    DatFieldKind kind;
    int source = 0;
    int width = 0;
    int value = -1;
    const char *label = nullptr;
};

// One record kind: its size and its fields in the order they are written
// (increasing offsets). The record is built from this table and read back
// from it, so the two directions cannot disagree.
struct DatLayout {
    int size = 0;
    std::vector<DatField> fields;
};

const DatLayout &characterLayout(bool v3r);
const DatLayout &powerLayout();
// The override list of the object record depends on the overrides present.
const DatLayout &objectLayout(bool v3r, bool health, bool scary);
const DatLayout &portraitLayout();

using DatInputs = std::array<std::optional<QByteArray>, DatInput::Count>;

// Builds the record in `udt` from `source` (the hero's or the power slot's
// bytes) and `inputs`; returns it in UDT text form.
QByteArray buildDatRecord(UdTemplate &udt, const DatLayout &layout, const QByteArray &source,
                          const DatInputs &inputs);

// The bytes the library stores for a record in UDT text form.
QByteArray udtStoredBytes(const QByteArray &udtText);

// A record read back through its layout.
struct DatRecordRead {
    QByteArray source; // the source record with every field filled in
    DatInputs inputs;  // texts of the inputs that were not known
    std::array<QByteArray, DatInput::Count>
        singles;                        // Single inputs: 4 bytes, most significant first
    QList<QPair<int, int>> differences; // [offset, length) the fields do not explain
    QStringList uncertain; // text fields whose end lies in bytes an earlier field wrote too
};

// Reads `stored` back through `layout`: each field in writing order, against
// what the fields before it left in the record, so a text that an earlier
// field ran on into is told apart from that run-on. `known` inputs (the keys)
// are written as given; the others are read. `sourceSize` is the size of the
// source record to fill (zero bytes where no field puts anything).
DatRecordRead readDatRecord(const DatLayout &layout, const QByteArray &stored, int sourceSize,
                            const DatInputs &known);

} // namespace cw
