// The hero's backpack and what he carries: weighing, room for more, putting items in,
// pouring rounds into stacks, and putting things down beside him.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/cp1251.h"
#include "world/position.h"
#include "world/records.h"

// A stack of rounds never grows past this by pouring.
inline constexpr int kAmmoStackLimit = 200;
// The hands of the technobracelets, as the bracelets' procedures and the equipment slots know them.
inline constexpr int kRightHand = 1;
inline constexpr int kLeftHand = 2;

inline constexpr std::string_view kCannotDropHere = "Не могу выбросить это здесь"_cp;
inline constexpr std::string_view kNothingToDrop = "Нечего бросать!"_cp;
// For a caller of DropNear that found no room and keeps the item.
inline constexpr std::string_view kNowhereToPut = "Здесь некуда положить"_cp;

// A ranged weapon with a magazine: its count is the rounds loaded in it, never pieces.
bool HasClip(int number);
// The backpack slot 1..100.
TBackpackSlot& BackpackSlot(int slot);

std::int64_t CarriedWeight();
// What wears the hero out: the backpack and every item he wears, armour and cloak included
// (the carried weight, which the capacity limits, leaves those two out).
std::int64_t BodyLoad();
// Whether count pieces (a magazine weapon: with count rounds) fit both the free slots and
// the carrying capacity.
bool CanCarry(int number, int count);
// Whether they fit the capacity: after CanCarry refused, true means the slots ran out.
bool FitsWeight(int number, int count);
// The refusal CanCarry's answer calls for: "Инвентарь переполнен!" or "Слишком тяжело".
void SayCannotCarry(int number, int count);

// Into the first empty slot: a magazine weapon with count as its rounds, ammunition poured
// into stacks, anything else as one piece. False when it did not (all) fit.
bool AddToBackpack(int number, int count);
// Pours count rounds into the stacks of that ammunition, the rest into a new stack; what
// still does not fit stays in count, is returned and is told to the player.
int MergeAmmo(int number, int& count);
// A taken-off item into the first empty slot, with its OnRemove; hand is kRightHand or
// kLeftHand for a bracelet, else 0. count: the rounds of a magazine weapon, else 1.
bool ReturnToBackpack(int number, int hand, int count = 1);
// Items into slots 1..k in slot order, then sorted by number (equal numbers keep their order).
void CompactBackpack();
// One piece less in the slot; the slot empties at none.
void TakeOnePiece(TBackpackSlot& slot);

// What ground a put-down item needs: what the hero unpacks from the backpack goes onto open
// floor only; what he takes off lets fall onto any walkable ground.
enum class PutDownGround { OpenFloor, Walkable };
// Where the hero puts something down: his own cell, else north, south, west, east,
// north-west, south-west, north-east, south-east; ground of that kind with no item on it.
std::optional<MapPos> PlaceToPutDown(PutDownGround ground = PutDownGround::OpenFloor);
// A creature's belongings fall on a random free neighbour of (x, y). False when no
// neighbour can take them: the caller keeps the item.
bool DropNear(int x, int y, int number, int count);
