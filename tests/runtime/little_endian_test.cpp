/*
 * Tests the little-endian helpers. The free readers return std::nullopt when a field does not fit,
 * including when the offset plus the width wraps around. A sequential reader moves forward field
 * by field, and once a read or skip passes the end it reports CutShort, sits at the end and
 * answers 0. The writers either append to a vector or store into a fixed buffer, throwing
 * std::out_of_range without writing when a field does not fit. The writers' bytes are read back to
 * show both sides agree on byte order.
 */
#include "runtime/little_endian.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace zephlet::runtime {
namespace {

// The bytes are chosen so that the sign matters, for example FE FF reads as 0xFFFE unsigned and -2
// signed.
constexpr std::array<std::uint8_t, 6> kBytes = {0x01, 0x02, 0xFE, 0xFF, 0xFF, 0x80};

TEST(LittleEndian, ReadsFieldsAtOffsetsAndNothingPastTheEnd) {
  struct Case {
    std::uint64_t at;
    std::optional<std::uint16_t> u16;
    std::optional<std::int16_t> s16;
    std::optional<std::uint32_t> u32;
    std::optional<std::int32_t> s32;
  };
  // At offset 3, 16 bits fit in bytes 3 and 4, but 32 bits would need byte 6. At offset 5 not even
  // 16 bits fit, and at 6 nothing does. An offset near the 64-bit maximum wraps when the width is
  // added and still has to count as not fitting.
  const Case cases[] = {
      {0, 0x0201, 0x0201, 0xFFFE0201u, static_cast<std::int32_t>(0xFFFE0201u)},
      {2, 0xFFFE, -2, 0x80FFFFFEu, static_cast<std::int32_t>(0x80FFFFFEu)},
      {3, 0xFFFF, -1, std::nullopt, std::nullopt},  // 32 bits would pass the end by one
      {4, 0x80FF, static_cast<std::int16_t>(-32513), std::nullopt, std::nullopt},
      {5, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {6, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {std::numeric_limits<std::uint64_t>::max() - 1, std::nullopt, std::nullopt, std::nullopt,
       std::nullopt},  // offset plus width wraps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_EQ(ReadU16(kBytes, c.at), c.u16);
    EXPECT_EQ(ReadS16(kBytes, c.at), c.s16);
    EXPECT_EQ(ReadU32(kBytes, c.at), c.u32);
    EXPECT_EQ(ReadS32(kBytes, c.at), c.s32);
  }
  EXPECT_EQ(ReadU16({}, 0), std::nullopt);
  const std::array<std::uint8_t, 9> wide = {0, 1, 2, 3, 4, 5, 6, 7, 0x88};
  // Offset 1 reads bytes 1 to 8, so 0x88 becomes the top byte. From offset 2 the field would need
  // a tenth byte.
  EXPECT_EQ(ReadU64(wide, 1), 0x8807060504030201u);
  EXPECT_EQ(ReadU64(wide, 2), std::nullopt);
}

TEST(LittleEndian, ReaderReadsInTurnAndReportsCutShort) {
  LittleEndianReader whole(kBytes);
  EXPECT_EQ(whole.U16(), 0x0201);
  EXPECT_EQ(whole.S32(), static_cast<std::int32_t>(0x80FFFFFEu));
  EXPECT_EQ(whole.Offset(), 6u);
  EXPECT_FALSE(whole.CutShort());

  // A field that does not fit reads 0, and everything after it too.
  LittleEndianReader cut(kBytes, 3);
  EXPECT_EQ(cut.U8(), 0xFF);
  EXPECT_EQ(cut.U32(), 0u);
  EXPECT_TRUE(cut.CutShort());
  // After the cut the offset sits at the end, so even a one-byte field reads 0.
  EXPECT_EQ(cut.U8(), 0);
  EXPECT_EQ(cut.Offset(), kBytes.size());

  LittleEndianReader skipped(kBytes);
  skipped.Skip(4);
  EXPECT_EQ(skipped.S16(), static_cast<std::int16_t>(0x80FF));
  EXPECT_FALSE(skipped.CutShort());
  // Offset 6 plus 1 passes the end, so a skip alone is enough to make the reader short.
  skipped.Skip(1);
  EXPECT_TRUE(skipped.CutShort());

  // Starting past the end counts as short, while starting exactly at the end does not, and neither
  // does a skip of 0.
  EXPECT_TRUE(LittleEndianReader(kBytes, 7).CutShort());
  LittleEndianReader at_end(kBytes, 6);
  EXPECT_FALSE(at_end.CutShort());
  at_end.Skip(0);
  EXPECT_FALSE(at_end.CutShort());
}

TEST(LittleEndian, WritersStoreWhatReadersRead) {
  std::vector<std::uint8_t> out;
  AppendU16(out, 0xBEEF);
  AppendU32(out, 0x12345678u);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{0xEF, 0xBE, 0x78, 0x56, 0x34, 0x12}));
  AppendU64(out, 0xFEDCBA9876543210u);
  LittleEndianReader reader(out);
  reader.Skip(6);
  EXPECT_EQ(reader.U64(), 0xFEDCBA9876543210u);
  EXPECT_FALSE(reader.CutShort());

  std::array<std::uint8_t, 6> buffer{};
  // -7 is 0xFFFFFFF9, stored as F9 FF FF FF in bytes 2 to 5. It reads back signed as -7.
  PutU32(buffer, 2, static_cast<std::uint32_t>(-7));
  PutU16(buffer, 0, 0x0102);
  EXPECT_EQ(ReadS32(buffer, 2), -7);
  EXPECT_EQ(ReadU16(buffer, 0), 0x0102);
  // 3 + 4 and 5 + 2 are both 7, which is past the six bytes.
  EXPECT_THROW(PutU32(buffer, 3, 0), std::out_of_range);
  EXPECT_THROW(PutU16(buffer, 5, 0), std::out_of_range);
  // 0xFF is still the top byte of the -7 stored earlier, left untouched by the refused 16-bit
  // write at offset 5.
  EXPECT_EQ(buffer[5], 0xFF);  // nothing of the refused field was written
}

}  // namespace
}  // namespace zephlet::runtime
