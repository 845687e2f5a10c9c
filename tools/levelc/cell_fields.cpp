#include "tools/levelc/cell_fields.h"

#include <algorithm>
#include <cstring>

#include "catalogue/locations.h"

namespace levelc {

namespace {

// Expands to the "offset, size" pair of a TMapCell member, filling two columns of a table entry.
#define CELL(field) offsetof(TMapCell, field), sizeof(TMapCell::field)
// A field of the monster embedded in the cell: the monster's offset within the cell plus the
// field's offset within TLiveMonster.
#define MONSTER(field) offsetof(TMapCell, Monster) + offsetof(TLiveMonster, field), sizeof(TLiveMonster::field)
// Slot index of the monster's Reserved array, treated as 32-bit words. RESERVE(1) is Monster's
// offset + Reserved's offset + 4, with size 4.
#define RESERVE(index) \
  offsetof(TMapCell, Monster) + offsetof(TLiveMonster, Reserved) + (index) * sizeof(std::int32_t), sizeof(std::int32_t)

using enum CellField::Form;

// Several names may share a field; the canonical one is what the decompiler writes. The
// order is the order of the decompiler's entries.
// name                 offset, size               form      flag                    canonical adds
constexpr CellField kCellFields[] = {
    {"remembered",        CELL(Remembered),          Value,    0,                      true,     false},
    {"seen",              CELL(SeenNow),             Value,    0,                      true,     false},
    {"link1",             CELL(Link1),               Value,    0,                      true,     false},
    {"key",               CELL(Link1),               Value,    0,                      false,    false},
    {"above",             CELL(Link1),               Position, 0,                      false,    false},
    {"item",              CELL(Item),                Value,    0,                      true,     false},
    {"count",             CELL(ItemCount),           Value,    0,                      true,     false},
    {"link2",             CELL(Link2),               Value,    0,                      true,     false},
    {"target",            CELL(Link2),               Position, 0,                      false,    false},
    {"inscription",       CELL(Link2),               Value,    0,                      false,    false},
    {"levels",            CELL(Link2),               Value,    0,                      false,    false},
    {"attention",         CELL(Link2),               Value,    0,                      false,    false},
    {"code",              CELL(DoorCode),            Value,    0,                      true,     false},
    {"self_closing",      CELL(Flags),               Flag,     kFlagSelfClosingDoor,   true,     false},
    {"roofed",            CELL(Flags),               Flag,     kFlagRoofed,            true,     false},
    {"stuck_open",        CELL(Flags),               Flag,     kFlagDoorStuckOpen,     true,     false},
    {"blood",             CELL(Flags),               Flag,     kFlagBlood,             true,     false},
    {"hidden",            CELL(Flags),               Flag,     kFlagHidden,            true,     false},
    {"secret",            CELL(Flags),               Flag,     kFlagHidden,            false,    false},
    {"automatic",         CELL(Flags),               Flag,     kFlagAutomaticDoor,     true,     false},
    {"unbreakable",       CELL(Flags),               Flag,     kFlagUnbreakableWindow, true,     false},
    {"flags",             CELL(Flags),               Value,    0,                      true,     true},
    {"light",             CELL(Light),               Value,    0,                      true,     false},
    {"scent",             CELL(Scent),               Value,    0,                      true,     false},
    {"scent_source",      CELL(ScentSource),         Value,    0,                      true,     false},
    {"noise",             CELL(Noise),               Value,    0,                      true,     false},
    {"noise_source",      CELL(NoiseSource),         Value,    0,                      true,     false},
    // "message" keeps "once", in whichever order they come.
    {"message",           CELL(FloorMessage),        Value,    0,                      true,     true},
    {"once",              CELL(FloorMessage),        Flag,     kFloorMessageOnce,      true,     false},
    {"shadow",            CELL(InShadow),            Value,    0,                      true,     false},
    {"monster",           MONSTER(Number),           Value,    0,                      true,     false},
    {"monster_health",    MONSTER(Health),           Value,    0,                      true,     false},
    {"monster_glyph",     MONSTER(Glyph),            Value,    0,                      true,     false},
    {"monster_weapon",    MONSTER(Weapon),           Value,    0,                      true,     false},
    {"monster_ammo",      MONSTER(Ammo),             Value,    0,                      true,     false},
    {"monster_target",    MONSTER(Target),           Value,    0,                      true,     false},
    {"monster_acted",     MONSTER(Acted),            Value,    0,                      true,     false},
    {"monster_gold",      MONSTER(Gold),             Value,    0,                      true,     false},
    {"monster_reserved1", RESERVE(0),                Value,    0,                      true,     false},
    {"monster_reserved2", RESERVE(1),                Value,    0,                      true,     false},
    {"monster_flags",     MONSTER(Flags),            Value,    0,                      true,     false},
    {"trap",              CELL(TrapKind),            Value,    0,                      true,     false},
    {"trap_strength",     CELL(TrapStrength),        Value,    0,                      true,     false},
};

#undef CELL
#undef MONSTER
#undef RESERVE

}  // namespace

// A view of the whole table in its declared order, for code that needs to walk every entry.
const std::span<const CellField> CellFields(kCellFields);

// A linear search by exact name. The names in the table are all distinct, so the first match is
// the only one. Aliases such as "key" and "above" are found like any other name.
const CellField* FindCellField(std::string_view name) {
  const auto found = std::find_if(std::begin(kCellFields), std::end(kCellFields),
                                  [&](const CellField& field) { return field.name == name; });
  return found == std::end(kCellFields) ? nullptr : found;
}

// Only Flag entries that sit at the Flags word count. "once" is also a Flag, but it lives at
// FloorMessage and is left out, and the "flags" entry is a Value, so it adds nothing.
std::int32_t NamedFlagBits() {
  std::int32_t known = 0;
  for (const CellField& field : kCellFields)
    if (field.offset == offsetof(TMapCell, Flags) && field.form == CellField::Flag) known |= field.flag;
  return known;
}

// Raw byte access to one cell, so a field can be addressed purely by its table offset.
std::uint8_t* CellBytes(TLevel& level, int x, int y) { return reinterpret_cast<std::uint8_t*>(&level.At(x, y)); }

const std::uint8_t* CellBytes(const TLevel& level, int x, int y) {
  return reinterpret_cast<const std::uint8_t*>(&level.At(x, y));
}

// A one-byte field is read unsigned and widened, so 0xFF reads as 255 and never as -1. Wider
// fields are copied with memcpy, which needs no alignment at the offset.
std::int32_t ReadField(const std::uint8_t* cell, const CellField& field) {
  if (field.size == 1) return cell[field.offset];
  std::int32_t value;
  std::memcpy(&value, cell + field.offset, sizeof value);
  return value;
}

// A one-byte field keeps only the low byte, so 0x1FF would store 0xFF. Four-byte fields take the
// whole value.
void WriteField(std::uint8_t* cell, const CellField& field, std::int32_t value) {
  if (field.size == 1) cell[field.offset] = static_cast<std::uint8_t>(value);
  else std::memcpy(cell + field.offset, &value, sizeof value);
}

}  // namespace levelc
