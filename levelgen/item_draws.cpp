/*
 * Draws item numbers for dungeon builders. Most families start at a fixed number and reach a top
 * that grows with half the hero's depth, capped deep down. Nano items first pick a family and then
 * a number within it. Gems and the rare find also use the hero's luck and level.
 */
#include "levelgen/item_draws.h"

#include <algorithm>
#include <cmath>

#include "world/random.h"
#include "world/records.h"

namespace {

constexpr int kTechnobracelets = kFirstBracelet, kNanocodes = kFirstNanocode, kNanorobots = kFirstNanorobot;

int From(int lo, int hi) { return lo + Random(hi - lo + 1); }
int HalfDepth() { return Hero.Depth / 2; }

int NanoFamily() {
  const int depth = Hero.Depth;
  if (depth < 10) {
    // Below depth 10, a bracelet comes once in 15 - depth draws; depth 5 passes 10 of 100 values.
    // Otherwise codes and robots split evenly.
    if (Random(100) % (15 - depth) == 0) return kTechnobracelets;
    return Random(2) == 0 ? kNanocodes : kNanorobots;
  }
  static constexpr int kFamilies[3] = {kTechnobracelets, kNanocodes, kNanorobots};
  // From depth 10, (Random(10)+1)%3 is 0 three times, 1 four times and 2 three times, so nanocodes
  // lead 4 to 3 to 3.
  return kFamilies[(Random(10) + 1) % 3];
}

}  // namespace

int MeleeWeaponDraw() {
  const int d = HalfDepth();
  const int top = d < 12 ? Random(d) + 3 : Random(15) + 1;
  return From(1, top);
}

int RangedWeaponDraw() {
  const int d = HalfDepth();
  return From(16, 16 + (d < 31 ? Random(d + 2) : Random(30)));
}

int WearableDraw() {
  const int d = HalfDepth();
  return From(46, 46 + (d < 24 ? Random(d + 2) : Random(23)));
}

int FoodDraw() { return From(401, 410); }
int MedicineDraw() { return From(411, Hero.Depth > 7 ? 417 : 416); }
int JunkDraw() { return From(kFirstJunk, kLastJunk); }

int PickNanoItem() {
  const int family = NanoFamily();
  const int h = HalfDepth();
  int top = family;
  if (family == kNanorobots) {
    top = kNanorobots + (2 > h ? Random(h + 1) : Random(2));
  } else if (family == kNanocodes) {
    top = kNanocodes + (26 > h ? Random(h + 2) : Random(25));
  } else {
    // One bracelet draw in three is the town-portal nanocode instead.
    if ((Random(10) + 1) % 3 == 0) return kTownPortalNanocode;
    top = kTechnobracelets + (25 > h ? Random(h + 2) : Random(24));
  }
  return From(family, top);
}

int GemTop() { return kFirstGem - 1 + Hero.Depth + static_cast<int>(std::nearbyint(Hero.Luck / 15.0)); }

int BuriedGemDraw() { return kFirstGem + Random(GemTop() - kFirstGem); }

int DebrisDraw(bool prison) { return kFirstBones + Random(prison ? 6 : 5); }

std::optional<int> RareFindDraw() {
  if (Hero.Level <= 10) return std::nullopt;
  // Luck 10 and level 20 give c 49, so 49 and 98 pass: 2 in 100. Once 3 * luck + level reaches 98,
  // c is 1 and every draw passes.
  const int c = std::max(1, 99 - 3 * Hero.Luck - Hero.Level);
  if ((Random(100) + 1) % c != 0) return std::nullopt;
  return kNanoScout + Random(kInfraredGlasses - kNanoScout + 1);
}

int ItemDrawCount() { return Hero.Depth > 4 ? Random(Hero.Depth) + 1 : Random(2 * Hero.Depth) + 1; }
