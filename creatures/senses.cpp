#include "creatures/senses.h"

#include <cmath>
#include <cstdlib>

#include "app/map.h"
#include "app/messages.h"
#include "app/records.h"
#include "app/screen.h"
#include "app/trig.h"
#include "console/console.h"
#include "console/cp1251.h"

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

// Rounding as the game has always done it: halves to even.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Rows 1..49 carry noise; the last row never does.
void Deposit(int x, int y, int value, int source) {
  if (x < 1 || x > kMapWidth || y < 1 || y > kMapHeight - 1) return;
  TMapCell& cell = LevelMap.At(x, y);
  if (value >= cell.Noise || cell.NoiseSource == -1) {
    cell.Noise = value;
    cell.NoiseSource = source;
  }
}

bool NoiseBlocked(int x, int y) { return !OnMap(x, y) || BlocksSightAt(x, y); }

// One ray of a noise: its strength falls by one a cell, and it comes back off walls.
// major/minor name the ray's long and short axes; the loops are the same for both.
void CastNoiseRay(int a, int b, int strength, int source) {
  int x = Hero.X, y = Hero.Y;
  const int px = Hero.X, py = Hero.Y;
  int i = 0;
  auto deposit = [&] {
    Deposit(x, y, strength - i, source);
    ++i;
  };
  if (std::abs(a) == std::abs(b)) {
    while (y > 1 && x > 1 && i <= strength)
      for (int k = 0; k < std::abs(b); ++k) {
        x += Sign(a);
        y += Sign(b);
        deposit();
        if (NoiseBlocked(x, y)) {
          a = -a;
          b = -b;
        }
      }
    return;
  }
  const bool horizontal = std::abs(b) < std::abs(a);
  int& major = horizontal ? x : y;
  int& minor = horizontal ? y : x;
  const int majorStart = horizontal ? px : py;
  int& majorStep = horizontal ? a : b;
  int& minorStep = horizontal ? b : a;
  int run = std::abs(majorStep);
  while (y > 1 && x > 1 && i <= strength) {
    for (int k = 0; k < run; ++k) {
      if (std::abs(major - majorStart) < strength) {
        major += Sign(majorStep);
        deposit();
        if (NoiseBlocked(x, y)) majorStep = -majorStep;
      }
    }
    run = std::abs(majorStep) - 1;
    minor += Sign(minorStep);
    deposit();
    if (NoiseBlocked(x, y)) minorStep = -minorStep;
  }
}

struct SunParameters {
  int sx, sy, slope, stepX, stepY, length;
};

// Where the sun stands at each daylight hour, 8 to 19.
constexpr SunParameters kSun[12] = {
    {100, 0, 45, -1, +1, 7},  {100, 25, 10, -1, +1, 6}, {100, 50, 45, -1, -1, 5}, {87, 50, 30, -1, -1, 4},
    {73, 50, 15, -1, -1, 3},  {59, 50, 30, -1, -1, 3},  {45, 50, 5, +1, -1, 4},   {31, 50, 30, +1, -1, 5},
    {17, 50, 40, +1, -1, 6},  {0, 50, 45, +1, -1, 7},   {0, 25, 5, +1, +1, 8},    {0, 0, 45, +1, +1, 9},
};

void CastSunRay(int x, int y, const SunParameters& sun) {
  int shadow = 0, n = 0;
  float frac = 0;
  for (int step = 0; step < 100; ++step) {
    x += sun.stepX;
    frac += static_cast<float>(sun.slope) / 90.0f;
    if (frac > 1) {
      y += sun.stepY;
      frac -= 1;
    }
    if (x < 0 || x > kMapWidth || y < 0 || y > kMapHeight) return;
    if (x == 0 || y == 0) continue;  // the starting edges lie off the map
    if (shadow) ++n;
    if (n > sun.length) shadow = n = 0;
    if (BlocksSightAt(x, y) || (LevelMap.At(x, y).Flags & kFlagRoofed)) {
      shadow = 1;
      n = 0;
    }
    LevelMap.At(x, y).InShadow = static_cast<std::uint8_t>(shadow);
  }
}

// The creature heard at the hero's cell, or 0: no person, not the hero himself, and only
// a noise stronger than the threshold.
int HeardSource(int threshold) {
  const TMapCell& here = LevelMap.At(Hero.X, Hero.Y);
  const int source = here.NoiseSource;
  if (source >= 60000 || source == -1 || source == 0 || here.Noise <= threshold) return 0;
  return source;
}

}  // namespace

std::string MonsterName(int number) { return std::to_string(number); }

void ClearNoise() {
  for (auto& column : LevelMap.Cells)
    for (TMapCell& cell : column) cell.Noise = cell.NoiseSource = 0;
}

void MakeNoise(int /*x*/, int /*y*/, int source, int strength) { SpreadNoise(strength < 0 ? 1 : strength, source); }

void HeroAttackNoise(int /*x*/, int /*y*/) {
  const int strength = (100 - Hero.Stealth) / 4;
  SpreadNoise(strength < 0 ? 1 : strength, -1);
}

void SpreadNoise(int strength, int source) {
  if (Hero.Location == "main") return;
  for (int k = 1; k <= strength; ++k) {
    const int rays[12][2] = {{k, 1}, {k, -1}, {-k, 1}, {-k, -1}, {1, k}, {1, -k},
                             {-1, k}, {-1, -k}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (const auto& ray : rays) CastNoiseRay(ray[0], ray[1], strength, source);
  }
}

void FadeScent() {
  for (auto& column : LevelMap.Cells)
    for (TMapCell& cell : column)
      if (cell.Scent > 0 && --cell.Scent == 0) cell.ScentSource = 0;
}

void PassiveHearing() {
  if (Hero.Deafness > 0) return;
  const int source = HeardSource(15 - Hero.Focus);
  if (source == 0 || source == Hero.HeardMonster) return;
  Hero.HeardMonster = source;
  // No monster stands in view until the monsters' own turn can say otherwise.
  AddMessage(std::string("Вы слышите: поблизости "_cp) + MonsterName(source), 0, false, false);
}

void ListenCommand() {
  const int heroX = Hero.X, heroY = Hero.Y;
  for (int y = 1; y <= kMapHeight; ++y)
    for (int x = 1; x <= kMapWidth; ++x) {
      const TLiveMonster& monster = LevelMap.At(x, y).Monster;
      if (!CreatureAt(x, y) || monster.Number >= 60000) continue;
      Hero.X = x;
      Hero.Y = y;
      // Each creature's own voice; the catalogue gives it, none is known yet.
      MakeNoise(x, y, monster.Number, 0);
      Hero.X = heroX;
      Hero.Y = heroY;
    }
  const int source = HeardSource(12 - Hero.Focus);
  if (source == 0) return;
  Hero.HeardMonster = source;
  AddMessage(std::string("Вы слышите: поблизости "_cp) + MonsterName(source), 0, true, false);
}

void SniffCommand() {
  const TMapCell& here = LevelMap.At(Hero.X, Hero.Y);
  if (here.ScentSource < 60000 && here.ScentSource != -1 && here.Scent > 500 - 5 * Hero.Focus) {
    Hero.SmelledMonster = here.ScentSource;
    AddMessage(std::string("Вы чуете "_cp) + MonsterName(here.ScentSource), 0, true, false);
  } else {
    AddMessage("Вы не чувствуете ничего особенного"_cp, 0, true, false);
    Hero.SmelledMonster = 0;
  }
}

CellPoint PointOnCircle(int cx, int cy, int radius, int angle) {
  int index = RoundEven(angle / 360.0 * 72);
  if (index == 0) index = 72;
  return {RoundEven(cx + radius * CosTable[index]), RoundEven(cy - radius * SinTable[index])};
}

void SightRay(int x0, int y0, int x1, int y1) {
  x1 = std::max(x1, 1);
  y1 = std::max(y1, 1);
  const int startLight = OnMap(x0, y0) ? LevelMap.At(x0, y0).Light : 0;
  int remain = -1;  // unlimited
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = Sign(x1 - x0), sy = Sign(y1 - y0);
  const int steps = std::max(dx, dy);
  int error = steps / 2;
  int x = x0, y = y0;
  for (int step = 0; step < steps; ++step) {
    if (dx >= dy) {
      x += sx;
      error += dy;
      if (error >= dx) {
        y += sy;
        error -= dx;
      }
    } else {
      error += dx;
      if (error > dy) {
        x += sx;
        error -= dy;
      }
      y += sy;
    }
    if (!OnMap(x, y)) return;
    TMapCell& cell = LevelMap.At(x, y);
    cell.SeenNow = cell.Ground;
    DrawCell(x, y, kWhite);
    if (remain != -1) --remain;
    if (cell.Light < startLight && (remain == -1 || cell.Light < remain)) remain = cell.Light;
    if (BlocksSightAt(x, y) || remain == 0) return;
  }
}

void ComputeShadows(int hour) {
  for (auto& column : LevelMap.Cells)
    for (TMapCell& cell : column) cell.InShadow = 0;
  if (hour >= 8 && hour <= 19) {
    const SunParameters& sun = kSun[hour - 8];
    for (int i = 2; i <= 49; ++i) {
      CastSunRay(sun.sx, i, sun);
      CastSunRay(101 - sun.sx, i, sun);
    }
    for (int i = 2; i <= 99; ++i) {
      CastSunRay(i, sun.sy, sun);
      CastSunRay(i, 51 - sun.sy, sun);
    }
  }
  LevelMap.Lit = 1;
}
