// Drawing fuzz inputs. Every draw goes through the game's one generator, seeded afresh for
// each iteration, so a seed and an iteration number give the same input again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

void SeedIteration(std::uint64_t seed, std::uint64_t iteration);

bool Chance(int percent);
std::uint32_t RandomWord();
std::size_t RandomIndex(std::size_t size);
// A value on an edge of what the records hold: the map's sides, a byte, a packed
// position, the ends of int32; now and then a small or a wholly random one.
std::int32_t BoundaryValue();

// Byte mutations shared by the record and stream targets; an empty input stays empty
// where the mutation needs a byte to work on.
void FlipBit(std::vector<char>& bytes);
void SetRandomByte(std::vector<char>& bytes);
void PutInt32(std::vector<char>& bytes, std::size_t offset, std::int32_t value);
void Truncate(std::vector<char>& bytes);
void EraseBlock(std::vector<char>& bytes);
void InsertRandomBytes(std::vector<char>& bytes);
void DuplicateBlock(std::vector<char>& bytes);
// A head of one input followed by a tail of the other.
void Splice(std::vector<char>& bytes, const std::vector<char>& other);
// Applies one of the mutations above, drawn at random.
void MutateBytes(std::vector<char>& bytes, const std::vector<char>& other);

// A few hundred keys of play after the approach: mostly steps and commands, now and then
// Enter, Backspace or a rare Esc.
std::string RandomPlayKeys(std::string_view approach);
// Key presses as a key script, for a replay through the game's --keys option.
std::string KeysAsScript(const std::string& keys);
