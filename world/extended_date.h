// The date a level was last left is stored as an 80-bit x87 extended float holding a
// day count. Encoded and decoded by hand so that no compiler's long double is needed.
#pragma once

#include <array>
#include <cstdint>

using Extended80 = std::array<std::uint8_t, 10>;

// Exact for every whole number below 2^53, and for the halves and quarters of such.
Extended80 EncodeExtended(double value);
double DecodeExtended(const Extended80& bytes);
