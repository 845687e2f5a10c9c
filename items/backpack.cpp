/*
 * Keeps the hero's backpack, a fixed array of slots where an Item of 0 marks an empty one, and
 * puts items down on the map. A slot's Count is its number of pieces, except for a weapon with a
 * clip, where it is the rounds loaded. Weight and slot needs are therefore counted differently for
 * such a weapon. CanCarry is the check before AddToBackpack. Ammunition is poured into stacks of
 * the same kind before it takes an empty slot.
 */
#include "items/backpack.h"

#include <algorithm>
#include <array>

#include "catalogue/items.h"
#include "items/item_procs.h"
#include "ui/messages.h"
#include "world/backpack.h"
#include "world/map.h"
#include "world/random.h"

namespace {

// CanCarry counts room for this many rounds per stack, though pouring stops at 200: a
// pick-up of up to 300 rounds is accepted and the rest starts a new stack.
constexpr int kAmmoRoomPerStack = 300;

// The neighbours in the order the game tries them: north, south, west, east, north-west,
// south-west, north-east, south-east (north is y - 1).
constexpr std::array<MapPos, 8> kNeighbours = {{{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};

constexpr EquipSlot kWeighedSlots[] = {kWeapon, kShield, kFeet,          kHead,        kLegs,
                                       kHands,  kAmulet, kRightBracelet, kLeftBracelet};

// Example: a clip weapon of weight 30 with 12 rounds of weight 1 weighs 42; five pieces of weight
// 10 weigh 50.
std::int64_t SlotWeight(const TBackpackSlot& slot) {
  const std::int64_t weight = FindItem(slot.Item).Weight;
  if (HasClip(slot.Item)) return weight + std::int64_t{AmmoRoundWeight(slot.Item)} * slot.Count;
  return weight * slot.Count;
}

int FreeSlots() {
  return static_cast<int>(std::count_if(std::begin(Hero.Backpack), std::end(Hero.Backpack),
                                        [](const TBackpackSlot& slot) { return slot.Item == 0; }));
}

// Room for the rounds: empty slots and the unfilled part of stacks of the same ammunition.
bool AmmoRoom(int number, int count) {
  // Example: for 250 rounds, a stack of the same ammunition holding 150 lowers need by 150 and an
  // empty slot lowers it by 300. The search ends as soon as need reaches 0.
  std::int64_t need = count;
  for (const TBackpackSlot& slot : Hero.Backpack) {
    if (slot.Item == 0)
      need -= kAmmoRoomPerStack;
    else if (slot.Item == number)
      need -= kAmmoRoomPerStack - slot.Count;
    if (need <= 0) return true;
  }
  return false;
}

// A cell takes a dropped item only when it is on the map, holds no item and does not block
// movement.
bool TakesDroppedItem(int x, int y) { return OnMap(x, y) && LevelMap.At(x, y).Item == 0 && !BlocksMoveAt(x, y); }

}  // namespace

bool HasClip(int number) {
  const Titem item = FindItem(number);
  return item.Ranged != 0 && item.ClipSize > 0;
}

// Slots are numbered from 1.
TBackpackSlot& BackpackSlot(int slot) { return Hero.Backpack[slot - 1]; }

std::int64_t CarriedWeight() {
  std::int64_t total = 0;
  for (const TBackpackSlot& slot : Hero.Backpack)
    if (slot.Item != 0) total += SlotWeight(slot);
  // Only these nine equipment slots weigh in, plus the rounds loaded in a wielded ranged weapon.
  // FitsWeight measures against this total.
  for (EquipSlot slot : kWeighedSlots) total += FindItem(Hero.Equipment[slot]).Weight;
  const int weapon = Hero.Equipment[kWeapon];
  if (FindItem(weapon).Ranged) total += std::int64_t{AmmoRoundWeight(weapon)} * Hero.LoadedRounds;
  return total;
}

std::int64_t BodyLoad() {
  std::int64_t total = 0;
  for (const TBackpackSlot& slot : Hero.Backpack)
    if (slot.Item != 0) total += SlotWeight(slot);
  // Unlike CarriedWeight, every equipment entry counts here and loaded rounds do not.
  for (const std::int32_t item : Hero.Equipment) total += FindItem(item).Weight;
  return total;
}

bool FitsWeight(int number, int count) {
  const std::int64_t weight = FindItem(number).Weight;
  // The same rule as SlotWeight: a clip weapon adds the weight of its rounds to its own weight
  // once.
  const std::int64_t extra = HasClip(number) ? weight + std::int64_t{AmmoRoundWeight(number)} * count : weight * count;
  return CarriedWeight() + extra <= Hero.Capacity;
}

bool CanCarry(int number, int count) {
  if (ItemKind(number) == ikAmmo) return AmmoRoom(number, count) && FitsWeight(number, count);
  // A weapon's count is its rounds: it still takes one slot.
  const int slotsNeeded = HasClip(number) ? 1 : count;
  return FreeSlots() >= slotsNeeded && FitsWeight(number, count);
}

void SayCannotCarry(int number, int count) {
  // Weight is blamed only when the item is too heavy; otherwise the slots ran out.
  AddMessage(FitsWeight(number, count) ? "Инвентарь переполнен!"_cp : "Слишком тяжело"_cp, MessageKind::Alarm);
}

int MergeAmmo(int number, int& count) {
  // Stacks of the same ammunition are topped up in slot order. Whatever is left goes whole into
  // the first empty slot.
  if (number > 0)
    for (TBackpackSlot& slot : Hero.Backpack) {
      if (count <= 0) break;
      if (slot.Item != number || slot.Count >= kAmmoStackLimit) continue;
      const int poured = std::min(kAmmoStackLimit - slot.Count, count);
      slot.Count += poured;
      count -= poured;
    }
  if (count > 0 && number > 0)
    if (TBackpackSlot* empty = BackpackSlotHolding(0)) {
      *empty = TBackpackSlot{number, count, 0, {}};
      count = 0;
    }
  // Returns the rounds that found no place. A number of 0 or less leaves count untouched.
  if (count > 0) AddMessage("Больше я не смогу уенсти"_cp, MessageKind::Plain);
  return count;
}

bool AddToBackpack(int number, int count) {
  // True only when every round found room. Rounds already poured stay in the backpack even when
  // this returns false.
  if (ItemKind(number) == ikAmmo) return MergeAmmo(number, count) == 0;
  TBackpackSlot* empty = BackpackSlotHolding(0);
  if (empty == nullptr) return false;
  *empty = TBackpackSlot{number, HasClip(number) ? count : 1, 0, {}};
  return true;
}

bool ReturnToBackpack(int number, int hand, int count) {
  TBackpackSlot* empty = BackpackSlotHolding(0);
  if (empty == nullptr) return false;
  *empty = TBackpackSlot{number, count, 0, {}};
  // The item's OnRemove procedure runs only after the slot is filled, and not at all when there is
  // no empty slot.
  CallItemProc(number, ItemSlot::OnRemove, 0, hand);
  return true;
}

void CompactBackpack() {
  auto* const first = std::begin(Hero.Backpack);
  // Filled slots move to the front in their order and the tail is reset to empty. The filled part
  // is then sorted by item number, keeping equal items in their earlier order.
  auto* const filled =
      std::stable_partition(first, std::end(Hero.Backpack), [](const TBackpackSlot& slot) { return slot.Item != 0; });
  std::fill(filled, std::end(Hero.Backpack), TBackpackSlot{});
  std::stable_sort(first, filled, [](const TBackpackSlot& a, const TBackpackSlot& b) { return a.Item < b.Item; });
}

void TakeOnePiece(TBackpackSlot& slot) {
  // A slot emptied by its last piece is reset in full, not just its count.
  if (--slot.Count <= 0) slot = TBackpackSlot{};
}

std::optional<MapPos> PlaceToPutDown(PutDownGround ground) {
  const auto takes = [ground](int x, int y) {
    return TakesDroppedItem(x, y) && (ground == PutDownGround::Walkable || IsOpenFloor(x, y));
  };
  // The hero's own cell is tried first, then the neighbours in kNeighbours order. With Walkable
  // any free cell will do; otherwise only open floor.
  if (takes(Hero.X, Hero.Y)) return MapPos{Hero.X, Hero.Y};
  for (MapPos d : kNeighbours)
    if (takes(Hero.X + d.x, Hero.Y + d.y)) return MapPos{Hero.X + d.x, Hero.Y + d.y};
  return std::nullopt;
}

bool DropNear(int x, int y, int number, int count) {
  std::array<MapPos, kNeighbours.size()> free{};
  int found = 0;
  for (MapPos d : kNeighbours) {
    const int cx = x + d.x, cy = y + d.y;
    // The map's border rows and columns never take a creature's belongings.
    if (cx >= 2 && cx <= kMapWidth - 1 && cy >= 2 && cy <= kMapHeight - 1 && TakesDroppedItem(cx, cy))
      free[static_cast<std::size_t>(found++)] = {cx, cy};
  }
  // The centre cell itself is never a choice; one of the free neighbours is drawn at random.
  if (found == 0) return false;
  const MapPos at = free[static_cast<std::size_t>(Random(found))];
  LevelMap.At(at.x, at.y).Item = number;
  LevelMap.At(at.x, at.y).ItemCount = count;
  // The hero's cell can be chosen when he stands next to (x, y).
  if (at == MapPos{Hero.X, Hero.Y}) AddMessage("Что-то звякнуло у вас под ногами..."_cp, MessageKind::Plain);
  return true;
}
