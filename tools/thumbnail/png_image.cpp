/*
 * Builds a PNG in memory. EncodePng lays the pixels out as rows, StoredZlib wraps those rows
 * without compression, and AppendChunk frames each chunk with its length and a CRC taken from a
 * table built at compile time. Every step appends to a vector, so the file grows in the order it
 * is read.
 */
#include "png_image.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

namespace zephlet::thumbnail {
namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    // Reflected CRC-32: each of the 8 steps shifts right and folds in the polynomial when a 1 bit
    // falls out.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Length, type, data and the CRC of type and data.
void AppendChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> data) {
  AppendBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t type_at = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The CRC covers the type and data but not the length, hence the span starts at type_at.
  AppendBigEndian(out, Crc32(std::span<const uint8_t>(out).subspan(type_at)));
}

// A zlib stream of stored deflate blocks (each at most 65535 bytes) holding `raw`.
std::vector<uint8_t> StoredZlib(std::span<const uint8_t> raw) {
  std::vector<uint8_t> out = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary
  size_t at = 0;
  // A do-while loop, so an empty input still gets one final stored block of length 0.
  do {
    // For example, a 70000-byte input becomes a 65535-byte block and then a final 4465-byte block.
    const size_t length = std::min<size_t>(raw.size() - at, 65535);
    const bool last = at + length == raw.size();
    out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
    out.push_back(static_cast<uint8_t>(length));
    out.push_back(static_cast<uint8_t>(length >> 8));
    // NLEN is the one's complement of LEN: a LEN of 0x0100 gives the bytes FF FE.
    out.push_back(static_cast<uint8_t>(~length));
    out.push_back(static_cast<uint8_t>(~length >> 8));
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  // The zlib trailer is the Adler-32 of the uncompressed data, big-endian, unlike the
  // little-endian LEN fields.
  AppendBigEndian(out, Adler32(raw));
  return out;
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (const uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(std::span<const uint8_t> bytes) {
  uint32_t a = 1;
  uint32_t b = 0;
  for (const uint8_t byte : bytes) {
    // 65521 is the largest prime below 2^16; reducing at each step keeps both sums below it.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

std::vector<uint8_t> EncodePng(const RgbaImage& image) {
  // A pixel count that disagrees with the size is refused, so the row copies below stay inside the
  // vector.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() !=
          4 * static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    throw std::invalid_argument("not a picture");
  const size_t row = 4 * static_cast<size_t>(image.width);
  std::vector<uint8_t> raw;
  // Each row gains a leading filter byte, so raw holds height * (4 * width + 1) bytes.
  raw.reserve((row + 1) * static_cast<size_t>(image.height));
  for (int32_t y = 0; y < image.height; ++y) {
    raw.push_back(0);  // filter type None
    const auto begin =
        image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y));
    raw.insert(raw.end(), begin, begin + static_cast<std::ptrdiff_t>(row));
  }
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  AppendBigEndian(header, static_cast<uint32_t>(image.width));
  AppendBigEndian(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filter 0, no interlace
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", StoredZlib(raw));
  AppendChunk(png, "IEND", {});
  return png;
}

}  // namespace zephlet::thumbnail
