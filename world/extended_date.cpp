/*
 * Converts a double to and from the 10-byte x87 extended layout, using frexp and ldexp instead of
 * long double.
 */
#include "world/extended_date.h"

#include <cmath>

// Layout, little-endian: a 64-bit significand with an explicit integer bit, then 15 bits
// of exponent (bias 16383) and the sign in the top bit.
Extended80 EncodeExtended(double value) {
  Extended80 bytes{};
  // Zero, infinities and NaN all encode as ten zero bytes, which decode to 0.
  if (value == 0 || !std::isfinite(value)) return bytes;
  const bool negative = value < 0;
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  // For 3.0, frexp gives 0.75 and exponent 2, so the significand is 3 * 2^62 and the biased
  // exponent is 16384. Decoding computes 3 * 2^62 * 2^(16384 - 16383 - 63), which is 3.
  const auto biased = static_cast<std::uint16_t>(exponent - 1 + 16383);
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(significand >> (8 * i));
  const std::uint16_t top = static_cast<std::uint16_t>(biased | (negative ? 0x8000 : 0));
  bytes[8] = static_cast<std::uint8_t>(top);
  bytes[9] = static_cast<std::uint8_t>(top >> 8);
  return bytes;
}

double DecodeExtended(const Extended80& bytes) {
  std::uint64_t significand = 0;
  for (int i = 0; i < 8; ++i) significand |= std::uint64_t{bytes[i]} << (8 * i);
  const int top = bytes[8] | (bytes[9] << 8);
  const int biased = top & 0x7FFF;
  if (significand == 0 || biased == 0) return 0;
  const double magnitude = std::ldexp(static_cast<double>(significand), biased - 16383 - 63);
  return (top & 0x8000) ? -magnitude : magnitude;
}
