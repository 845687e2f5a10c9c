/*
 * All draws step one shared 64-bit state, so seeding it or restoring a saved state repeats the
 * same draws. Random turns each 32-bit output into a value below n.
 */
#include "world/random.h"

#include <chrono>

namespace {

// PCG32 (XSH-RR): small, fast, and the same sequence on every compiler.
std::uint64_t gState = 0x853C49E6748FEA9BULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

std::uint32_t Next32() {
  const std::uint64_t old = gState;
  gState = old * 6364136223846793005ULL + kIncrement;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18) ^ old) >> 27);
  const auto rot = static_cast<std::uint32_t>(old >> 59);
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

}  // namespace

void SeedRandom(std::uint64_t seed) {
  gState = 0;
  Next32();
  gState += seed;
  Next32();
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

int Random(int n) {
  if (n <= 0) return 0;
  // The 32-bit draw times n, shifted down 32 bits, lands in 0..n-1: for n = 6, a draw of 2^31
  // gives 3.
  return static_cast<int>((std::uint64_t{Next32()} * static_cast<std::uint64_t>(n)) >> 32);
}

std::uint64_t RandomState() { return gState; }

void SetRandomState(std::uint64_t state) { gState = state; }
