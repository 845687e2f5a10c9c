/*
 * Tests that the game records keep their fixed byte layout: each test fills a few fields, copies
 * the record's raw bytes and reads values back at exact offsets, and the file also covers
 * short-string capacity, packed positions and the 10-byte extended-real encoding.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "world/extended_date.h"
#include "world/records.h"

namespace {

template <typename Record>
std::vector<std::uint8_t> BytesOf(const Record& record) {
  std::vector<std::uint8_t> bytes(sizeof record);
  std::memcpy(bytes.data(), &record, sizeof record);
  return bytes;
}

// Reads a little-endian 32-bit value; the top byte is widened to unsigned before its shift so that
// bytes FF FF FF FF come back as -1.
std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return static_cast<std::int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                   static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

TEST(Records, HeroFieldsLandAtTheirFileOffsets) {
  ClearGameRecords();
  Hero.Name.Assign("Ivan");
  Hero.Year = 2286;
  Hero.Perem[0] = 11;
  Hero.Perem[1023] = 1024;
  Hero.Backpack[99].Count = 7;
  Hero.NanorobotLooks[44].Appearance = 45;
  const auto bytes = BytesOf(Hero);
  ASSERT_EQ(bytes.size(), 18740u);
  EXPECT_EQ(bytes[0], 4);
  EXPECT_EQ(bytes[1], 'I');
  EXPECT_EQ(Int32At(bytes, 292), 2286);
  EXPECT_EQ(Int32At(bytes, 1140), 11);
  // 1140 + 1023 * 4 = 5232, the last slot of Perem.
  EXPECT_EQ(Int32At(bytes, 5232), 1024);
  // The offset is the backpack's start, plus 99 entries of 12 bytes, plus 4 bytes into the entry,
  // where Count sits.
  EXPECT_EQ(Int32At(bytes, 9908 + 99 * 12 + 4), 7);
  EXPECT_EQ(Int32At(bytes, 18740 - 8), 45);
}

TEST(Records, CellsAreStoredColumnByColumn) {
  ClearGameRecords();
  LevelMap.At(1, 2).Ground = 'a';
  LevelMap.At(2, 1).Ground = 'b';
  LevelMap.At(100, 50).TrapStrength = -1;
  LevelMap.ArrivalX = 55;
  const auto bytes = BytesOf(LevelMap);
  ASSERT_EQ(bytes.size(), 620544u);
  // Column-major with 124-byte cells: At(1,2) is one cell in, and At(2,1) is one 50-cell column
  // (6200 bytes) in.
  EXPECT_EQ(bytes[124], 'a');
  EXPECT_EQ(bytes[6200], 'b');
  // The last of 100 columns ends at 620000, so its final cell's last four bytes hold TrapStrength.
  EXPECT_EQ(Int32At(bytes, 620000 - 4), -1);
  EXPECT_EQ(Int32At(bytes, 620000), 55);
}

TEST(Records, ShortStringsCutAtCapacity) {
  ShortString<78> text{};
  text.Assign(std::string(100, 'x'));
  EXPECT_EQ(text.length, 78);
  EXPECT_EQ(text.View(), std::string(78, 'x'));
  text.length = 200;  // a damaged length byte never reads past the field
  EXPECT_EQ(text.View().size(), 78u);
}

// An unknown floor message is an empty view without a pointer: storing it clears the text.
TEST(Records, ShortStringTakesAnEmptyViewWithoutPointer) {
  ShortString<78> text{};
  text.Assign("abc");
  text.Assign(std::string_view());
  EXPECT_EQ(text.length, 0);
}

TEST(Records, PackedPositions) {
  // 100 * 256 + 50 = 25650.
  EXPECT_EQ(PackPos(100, 50), 25650);
  EXPECT_EQ(PackedX(PackPos(37, 12)), 37);
  EXPECT_EQ(PackedY(PackPos(37, 12)), 12);
}

TEST(ExtendedDate, KnownEncodings) {
  // 1.0 is significand 0x8000000000000000 with exponent 0x3FFF.
  const Extended80 one = EncodeExtended(1.0);
  EXPECT_EQ(one, (Extended80{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
  EXPECT_EQ(EncodeExtended(0.0), Extended80{});
  // 1 February 2286 is day 141 017 of the calendar that starts on 30 December 1899.
  const Extended80 day = EncodeExtended(141017);
  EXPECT_EQ(day[9], 0x40);
  // 141017 lies between 2^17 and 2^18, so its exponent is 17.
  EXPECT_EQ(day[8], 0x10);  // exponent 16383 + 17
}

TEST(ExtendedDate, RoundTrips) {
  for (double value : {0.0, 1.0, 2.0, 3.5, 36525.0, 141017.0, 1e15, -42.25})
    EXPECT_EQ(DecodeExtended(EncodeExtended(value)), value) << value;
}

}  // namespace
