// A shot's flight: cell by cell along its line, past the aimed cell, until a barrel, a
// whole window, a creature it hits or a wall stops it.
#include <cstdlib>
#include <string>

#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "creatures/damage.h"
#include "creatures/hit_location.h"
#include "creatures/monster_text.h"
#include "creatures/weapon_kinds.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "world/backpack.h"
#include "world/map.h"
#include "world/position.h"
#include "world/random.h"
#include "world/chronicle.h"
#include "world/records.h"

namespace {

// These values stay fixed for the whole flight. horizontal is true when the line is at least as
// wide as it is tall; it picks the stepping axis and how a hit on a monster is reckoned.
struct Shot {
  int fromX, fromY;
  std::int32_t weapon;
  int strengthTerm, skillTerm;
  bool byHero, explosive;
  bool horizontal;
};

bool InView(int x, int y) { return LevelMap.At(x, y).SeenNow != 0; }

// A plain step draws '-' or '|'. A step that also moved diagonally draws '/' when x grew, '\' when
// it shrank, and '|' when x did not change.
char TrailGlyph(bool horizontal, bool sideways, int stepX) {
  if (!sideways) return horizontal ? '-' : '|';
  return stepX > 0 ? '/' : stepX < 0 ? '\\' : '|';
}

std::string WoundedText(const TMonster& row, int damage) {
  return NameAnd(row, " был ранен на "_cp, " была ранена на "_cp, " было ранено на "_cp) + DamageUnits(damage);
}

// The message of a hit, told after the damage so that it can say the monster died.
void TellHit(int x, int y, const TMonster& row, std::string text) {
  if (InView(x, y)) DrawCell(x, y, kWhite);
  if (LevelMap.At(x, y).Monster.Health <= 0) text += " " + std::string(BySex(row.Sex, "и убит"_cp, "и убита"_cp, "и убито"_cp));
  AddMessage(text, MessageKind::Plain, true);
}

// A shot of the hero at a monster: true when it ends the shot.
bool HitsMonster(const Shot& shot, int x, int y) {
  // Skill shrinks the bound: skill 180 gives Random(80). From skill 900 on the bound is not
  // positive, r is fixed at 49, and the shot always hits.
  const int bound = 100 - shot.skillTerm / 9;
  const int r = bound > 0 ? Random(bound) : 49;
  if (r >= 50) return false;
  TLiveMonster& block = LevelMap.At(x, y).Monster;
  const TMonster row = GetMonster(block.Number);
  const DamageKind kind = DamageKindOf(shot.weapon);
  const int edge = HeroKindSkill(kind) - MonsterProtection(row, kind);
  if (!shot.horizontal) {
    // Shots up and down the screen skip the random share, the phantom and the blast.
    const int k = (kind == DamageKind::Untyped ? 0 : edge) + FindItem(Hero.Equipment[kWeapon]).Power;
    // This branch uses the equipped weapon's power and the hero's own strength instead of the
    // shot's weapon and strengthTerm.
    const int damage = Random(k + Hero.Strength - row.Protect_base);
    DamageMonster(x, y, damage);
    TellHit(x, y, row, WoundedText(row, damage));
    return true;
  }
  const int k = (kind == DamageKind::Untyped ? 0 : Random(edge)) + FindItem(shot.weapon).Power;
  // A horizontal hit always rolls at least 1 damage.
  const int damage = std::max(1, Random(k + shot.strengthTerm - row.Protect_base));
  // A monster carrying this flag takes damage equal to its health, and false lets the shot fly on.
  if (block.Flags & 1) {
    AddMessage(" растворился в клубах темноты..."_cp, MessageKind::Plain);
    DamageMonster(x, y, block.Health);
    return false;
  }
  // An explosive shot hands k to Blast instead of calling DamageMonster, yet the message still
  // names the rolled damage.
  if (shot.explosive) Blast(Hero.X, Hero.Y, 3, x, y, k);
  else DamageMonster(x, y, damage);
  TellHit(x, y, row, WoundedText(row, damage));
  return true;
}

// A monster's shot at the hero; the shot flies on past him whatever it did.
void HitsHero(const Shot& shot) {
  // A higher skillTerm makes this shot miss more often, the reverse of its role in HitsMonster.
  if (Random(100) <= shot.skillTerm) return;
  const DamageKind kind = DamageKindOf(shot.weapon);
  int damage = FindItem(shot.weapon).Power + shot.strengthTerm;
  if (kind != DamageKind::Untyped) damage -= Random(HeroProtection(kind));
  damage -= Random(Hero.ProtectBase);
  // A limb hit halves the damage before that part's armour is rolled off: 20 to an arm becomes 10,
  // minus a roll of the hands' armour power.
  const HitLocation& where = HitLocationOf(Random(8));
  if (where.halved) damage /= 2;
  damage -= Random(FindItem(Hero.Equipment[where.armour]).Power);
  if (damage <= 0) {
    AddMessage("Вы перенсли ранение без последствий"_cp, MessageKind::Alarm);
    return;
  }
  AddMessage(std::string("Вы ранены на "_cp) + std::to_string(damage) + std::string(" единиц ("_cp) +
                 std::string(where.text) + ")",
             MessageKind::Alarm);
  // The name is looked up at the firing cell. An empty name is noted when no creature stands there
  // any more.
  NoteHarm(Harm::Shot, CreatureAt(shot.fromX, shot.fromY)
                          ? GetMonster(LevelMap.At(shot.fromX, shot.fromY).Monster.Number).Name
                          : std::string_view());
  // An explosive hit passes the damage to Blast at the hero's cell instead of subtracting it from
  // his health.
  if (shot.explosive) Blast(Hero.X, Hero.Y, 3, Hero.X, Hero.Y, damage);
  else Hero.Health -= damage;
}

// What the shot meets in a cell: true when it stops there.
bool ShotStopsAt(const Shot& shot, int x, int y) {
  if (TileIs(x, y, Terrain::Barrel)) {
    // A barrel explodes where it stands with the fixed power 200, whoever fired.
    Blast(x, y, 4, shot.fromX, shot.fromY, 200);
    return true;
  }
  if (TileIs(x, y, Terrain::Window)) {
    // An unbreakable window stops the shot. An ordinary one is smashed and the shot passes on
    // through it.
    if (LevelMap.At(x, y).Flags & kFlagUnbreakableWindow) return true;
    SetTile(x, y, Terrain::Window_crashed);
    return false;
  }
  // Only the hero's shots reach HitsMonster, and townsfolk are never hit by them here.
  if (shot.byHero && CreatureAt(x, y) && !IsTownsfolk(LevelMap.At(x, y).Monster.Number)) return HitsMonster(shot, x, y);
  if (!shot.byHero && x == Hero.X && y == Hero.Y) {
    HitsHero(shot);
    return false;
  }
  // Otherwise blocking tiles stop the shot, but a crashed window never does.
  return BlocksMoveAt(x, y) && !TileIs(x, y, Terrain::Window_crashed);
}

}  // namespace

void FireProjectile(int fromX, int fromY, int toX, int toY, std::int32_t weapon, int strengthTerm, int skillTerm,
                    bool byHero, bool explosive, std::int32_t trailColor) {
  toX = std::max(toX, 1);
  toY = std::max(toY, 1);
  // The round is spent before the zero-length check, so a shot at the shooter's own cell still
  // costs ammunition. The status bar is drawn after that.
  if (byHero) TakeRound();
  DrawStatusBar();
  const int adx = std::abs(toX - fromX), ady = std::abs(toY - fromY);
  const int sx = Sign(toX - fromX), sy = Sign(toY - fromY);
  if (adx == 0 && ady == 0) return;  // nothing to fly towards
  const Shot shot{fromX, fromY, weapon, strengthTerm, skillTerm, byHero, explosive, adx >= ady};
  int x = fromX, y = fromY;
  // The error term starts at half the major span. From (0,0) to (4,2) it visits (1,1), (2,1),
  // (3,2), (4,2), and it keeps going past the aim.
  int e = (shot.horizontal ? adx : ady) / 2;
  for (;;) {
    const int oldX = x;
    bool sideways = false;
    if (shot.horizontal) {
      x += sx;
      e += ady;
      // Here a tie already moves the minor axis, while the vertical branch waits until e exceeds
      // ady.
      if (e >= adx) {
        y += sy;
        e -= adx;
        sideways = sy != 0;
      }
    } else {
      e += adx;
      if (e > ady) {
        x += sx;
        e -= ady;
        sideways = true;
      }
      y += sy;
    }
    // Leaving the map is one of the only two ways the flight ends; reaching the aimed cell does
    // not end it.
    if (!OnMap(x, y)) return;
    if (InView(x, y))
      PutCell(x, y, shot.horizontal ? trailColor : kDarkGrey, TrailGlyph(shot.horizontal, sideways, x - oldX));
    // A cell that stops the shot keeps its trail mark. Any other cell shows the mark for 30 ms and
    // is then redrawn.
    if (ShotStopsAt(shot, x, y)) return;
    Delay(30);
    if (InView(x, y)) DrawCell(x, y, kWhite);
  }
}

std::int32_t TrailColor(std::int32_t weapon) {
  // Vertical flights ignore this colour and use dark grey. Kinds not listed give 0.
  switch (FindItem(weapon).Kind) {
    case ikFirearm:
    case ikShotgun: return kDarkGrey;
    case ikFlamer: return kYellow;
    case ikCrossbow: return kLightGrey;
    case ikElectric: return kLightBlue;
    case ikRocket: return kBrown;
    case ikPlasma: return kGreen;
    case ikPsi: return kBlue;
    default: return 0;
  }
}

// Weapon 0 is never explosive and is not looked up.
bool IsExplosive(std::int32_t weapon) { return weapon != 0 && FindItem(weapon).Kind == ikRocket; }

void TakeRound() {
  const std::int32_t weapon = Hero.Equipment[kWeapon];
  // A weapon with a magazine spends from LoadedRounds and never touches the backpack.
  if (FindItem(weapon).ClipSize > 0) {
    Hero.LoadedRounds -= 1;
    return;
  }
  TBackpackSlot* slot = BackpackSlotHolding(AmmoFor(weapon));
  // No slot holding the ammunition, or an ammunition number of 0, means the shot costs nothing
  // from the backpack.
  if (slot == nullptr || AmmoFor(weapon) == 0) return;
  // A slot whose count reaches zero is reset to a blank slot.
  if (--slot->Count <= 0) *slot = TBackpackSlot{};
}
