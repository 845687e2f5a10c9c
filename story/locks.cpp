/*
 * Handles the hero bumping into a door. A cell's Link1 names the key card its magnetic lock wants,
 * and DoorCode is the number its keypad wants. OpenDoor looks for the card in the backpack first;
 * only a door without a card lock asks for the code, on a cleared screen. Either way, the door
 * ends as an open-door tile once it gives way.
 */
#include "story/locks.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "console/console.h"
#include "console/cp1251.h"
#include "ui/messages.h"
#include "world/backpack.h"
#include "world/map.h"
#include "world/records.h"

namespace {

// Any key outside 429..433 gets the plain locked text.
std::string_view LockedText(int key) {
  switch (key) {
    case 429: return "Закрыто на синий магнитный замок"_cp;
    case 430: return "Закрыто на зеленый магнитный замок"_cp;
    case 431: return "Закрыто на красный магнитный замок"_cp;
    case 432: return "Закрыто на серый магнитный замок"_cp;
    case 433: return "Закрыто на фиолетовый магнитный замок"_cp;
    default: return "Закрыто"_cp;
  }
}

// The card is used up: its slot is emptied and the slots behind it close up.
void UseUpCard(TBackpackSlot* slot) {
  // Shifting the later slots one place left keeps the filled slots together. The last slot is then
  // emptied, because the copy leaves its old contents in both it and the slot before it.
  std::copy(slot + 1, std::end(Hero.Backpack), slot);
  Hero.Backpack[kBackpackSlots - 1] = {};
}

bool CodeAccepted(int code) {
  ClrScr();
  TextColor(kWhite);
  ConWrite("Введите код: "_cp);
  TextColor(kLightGrey);
  const std::string answer = ConReadLine(0);
  // Esc walks away from the keypad: no code was tried, so none was wrong.
  if (LastKey == kKeyEsc) {
    ClrScr();
    return false;
  }
  int typed = 0;
  const auto [end, error] = std::from_chars(answer.data(), answer.data() + answer.size(), typed);
  // The answer counts only when from_chars read all of it and the number equals the code. An empty
  // answer, "12x" or a number too large for int all count as wrong.
  const bool right = !answer.empty() && error == std::errc() && end == answer.data() + answer.size() && typed == code;
  TextColor(right ? kGreen : kLightRed);
  ConWrite(right ? "Код верен!"_cp : "Неверный код!"_cp);
  ReadKey();
  ClrScr();
  return right;
}

}  // namespace

bool OpenDoor(int dx, int dy) {
  const int x = Hero.X + dx, y = Hero.Y + dy;
  if (!OnMap(x, y) || !TileIs(x, y, Terrain::Door)) return false;
  TMapCell& door = LevelMap.At(x, y);
  const int key = door.Link1;
  if (key != 0) {
    TBackpackSlot* card = BackpackSlotHolding(key);
    if (!card) {
      // A card-locked door that also has a code gives no message when the card is missing.
      if (door.DoorCode == 0) AddMessage(LockedText(key), MessageKind::Alarm);
      return true;
    }
    AddMessage("Открыто"_cp, MessageKind::Plain);
    // Clearing Link1 keeps the door unlocked for later bumps. The keypad is never asked when the
    // card opens the door.
    door.Link1 = 0;
    // Only cards 429 to 432 are spent; any other key card stays in the backpack.
    if (key >= 429 && key <= 432) UseUpCard(card);
    SetVisible(x, y, Terrain::Door_open);
    return true;
  }
  if (door.DoorCode != 0) {
    // After Esc or a wrong code, DoorCode stays set, so the next bump asks again. The bump still
    // takes the hero's turn.
    if (!CodeAccepted(door.DoorCode)) return true;
    door.DoorCode = 0;
  }
  SetVisible(x, y, Terrain::Door_open);
  return true;
}
