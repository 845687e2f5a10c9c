#include "tests/fuzz/fuzz_input.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "console/console.h"
#include "console/cp1251.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// The edges the rules meet, one kind to a line.
constexpr std::int32_t kBoundaryValues[] = {
    0, -1, 1, 2,                                       // nothing, the hero's source mark, the first cell
    49, 50, 51, 99, 100, 101,                          // the map's last rows and columns and one past
    127, 128, 255, 256, 257,                           // a signed and an unsigned byte
    1000, 32767, 32768, 65535, 65536,                  // a 16-bit word
    INT32_MAX, INT32_MIN, INT32_MAX - 1, INT32_MIN + 1,  // int32
    PackPos(0, 0), PackPos(1, 1), PackPos(100, 50),     // packed positions on and off the map
    PackPos(101, 1), PackPos(1, 51), PackPos(0, 25), PackPos(50, 0), PackPos(100, 51), PackPos(255, 255),
    PackPos(3, 3), PackPos(99, 22),                    // where the hero starts in the valley and the hamlet
};

// The walking keys outweigh the rest so that the hero meets what lies around him; Esc
// is rare, as it often ends the game.
constexpr std::string_view kDirectionKeys = "12346789";
constexpr std::string_view kCommandKeys = "erukygTjxIHNhn><`O";
constexpr std::string_view kOtherKeys = "5abcdfilmopqstvwzACDLRS? ";

std::size_t BlockLength(std::size_t size) { return 1 + RandomIndex(std::max<std::size_t>(1, size / 4)); }

}  // namespace

void SeedIteration(std::uint64_t seed, std::uint64_t iteration) {
  // The seed picks the high half and the iteration the low half of the generator's seed,
  // so the iterations of one seed never meet another seed's.
  SeedRandom((seed << 32) + iteration);
}

bool Chance(int percent) { return Random(100) < percent; }

std::uint32_t RandomWord() {
  return (static_cast<std::uint32_t>(Random(65536)) << 16) | static_cast<std::uint32_t>(Random(65536));
}

std::size_t RandomIndex(std::size_t size) {
  if (size == 0) return 0;
  if (size <= static_cast<std::size_t>(INT_MAX)) return static_cast<std::size_t>(Random(static_cast<int>(size)));
  return RandomWord() % size;
}

std::int32_t BoundaryValue() {
  const int kind = Random(10);
  if (kind < 6) return kBoundaryValues[RandomIndex(std::size(kBoundaryValues))];
  if (kind < 8) return PackPos(Random(kMapWidth + 2), Random(kMapHeight + 2));
  if (kind < 9) return Random(512);
  return static_cast<std::int32_t>(RandomWord());
}

void FlipBit(std::vector<char>& bytes) {
  if (bytes.empty()) return;
  bytes[RandomIndex(bytes.size())] ^= static_cast<char>(1 << Random(8));
}

void SetRandomByte(std::vector<char>& bytes) {
  if (bytes.empty()) return;
  bytes[RandomIndex(bytes.size())] = static_cast<char>(Random(256));
}

void PutInt32(std::vector<char>& bytes, std::size_t offset, std::int32_t value) {
  if (offset + sizeof value > bytes.size()) return;
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

void Truncate(std::vector<char>& bytes) { bytes.resize(RandomIndex(bytes.size())); }

void EraseBlock(std::vector<char>& bytes) {
  if (bytes.empty()) return;
  const std::size_t from = RandomIndex(bytes.size());
  const std::size_t length = std::min(BlockLength(bytes.size()), bytes.size() - from);
  bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
}

void InsertRandomBytes(std::vector<char>& bytes) {
  std::vector<char> inserted(1 + RandomIndex(64));
  for (char& c : inserted) c = static_cast<char>(Random(256));
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(RandomIndex(bytes.size() + 1)), inserted.begin(), inserted.end());
}

void DuplicateBlock(std::vector<char>& bytes) {
  if (bytes.empty()) return;
  const std::size_t from = RandomIndex(bytes.size());
  const std::size_t length = std::min(BlockLength(bytes.size()), bytes.size() - from);
  const std::vector<char> block(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(RandomIndex(bytes.size() + 1)), block.begin(), block.end());
}

void Splice(std::vector<char>& bytes, const std::vector<char>& other) {
  bytes.resize(RandomIndex(bytes.size() + 1));
  bytes.insert(bytes.end(), other.begin() + static_cast<std::ptrdiff_t>(RandomIndex(other.size())), other.end());
}

void MutateBytes(std::vector<char>& bytes, const std::vector<char>& other) {
  switch (Random(8)) {
    case 0: FlipBit(bytes); break;
    case 1: SetRandomByte(bytes); break;
    case 2: PutInt32(bytes, RandomIndex(bytes.size()), BoundaryValue()); break;
    case 3: Truncate(bytes); break;
    case 4: EraseBlock(bytes); break;
    case 5: InsertRandomBytes(bytes); break;
    case 6: DuplicateBlock(bytes); break;
    default: Splice(bytes, other); break;
  }
}

std::string KeysAsScript(const std::string& keys) {
  std::string script;
  for (const char key : keys) {
    if (key == static_cast<char>(kKeyEnter)) script += "{Enter}";
    else if (key == static_cast<char>(kKeyEsc)) script += "{Esc}";
    else if (key == static_cast<char>(kKeyBackspace)) script += "{BS}";
    else if (key == '{') script += "{{";
    else script += cp1251::ToUtf8(std::string(1, key));
  }
  return script;
}

std::string RandomPlayKeys(std::string_view approach) {
  std::string keys(approach);
  for (int count = 100 + Random(300); count > 0; --count) {
    const int kind = Random(1000);
    if (kind == 0) keys += static_cast<char>(kKeyEsc);
    else if (kind < 20) keys += static_cast<char>(kKeyEnter);
    else if (kind < 30) keys += static_cast<char>(kKeyBackspace);
    else if (kind < 600) keys += kDirectionKeys[RandomIndex(kDirectionKeys.size())];
    else if (kind < 900) keys += kCommandKeys[RandomIndex(kCommandKeys.size())];
    else keys += kOtherKeys[RandomIndex(kOtherKeys.size())];
  }
  return keys;
}
