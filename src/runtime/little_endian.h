// Little-endian fields of byte layouts: file headers, chunks, records. Every read is checked
// against the end of the bytes, so a field cut short gives nothing (or marks a reader cut
// short) and never touches a byte past the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace zephlet::runtime {

namespace little_endian_detail {

// The `width` bytes at `at` as an unsigned value; nothing when they do not all lie in `bytes`.
inline std::optional<std::uint64_t> Field(std::span<const std::uint8_t> bytes, std::uint64_t at,
                                          std::size_t width) {
  if (at > bytes.size() || bytes.size() - at < width) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = width; i-- > 0;)
    value = value << 8 | bytes[static_cast<std::size_t>(at) + i];
  return value;
}

inline void Store(std::span<std::uint8_t> bytes, std::uint64_t at, std::size_t width,
                  std::uint64_t value) {
  if (at > bytes.size() || bytes.size() - at < width)
    throw std::out_of_range("little-endian field past the end of its buffer");
  for (std::size_t i = 0; i < width; ++i)
    bytes[static_cast<std::size_t>(at) + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace little_endian_detail

// The field at byte offset `at`; nothing when it does not lie wholly inside `bytes`.
inline std::optional<std::uint16_t> ReadU16(std::span<const std::uint8_t> bytes, std::uint64_t at) {
  const auto v = little_endian_detail::Field(bytes, at, 2);
  if (!v) return std::nullopt;
  return static_cast<std::uint16_t>(*v);
}
inline std::optional<std::uint32_t> ReadU32(std::span<const std::uint8_t> bytes, std::uint64_t at) {
  const auto v = little_endian_detail::Field(bytes, at, 4);
  if (!v) return std::nullopt;
  return static_cast<std::uint32_t>(*v);
}
inline std::optional<std::uint64_t> ReadU64(std::span<const std::uint8_t> bytes, std::uint64_t at) {
  return little_endian_detail::Field(bytes, at, 8);
}
inline std::optional<std::int16_t> ReadS16(std::span<const std::uint8_t> bytes, std::uint64_t at) {
  const auto v = ReadU16(bytes, at);
  if (!v) return std::nullopt;
  return static_cast<std::int16_t>(*v);
}
inline std::optional<std::int32_t> ReadS32(std::span<const std::uint8_t> bytes, std::uint64_t at) {
  const auto v = ReadU32(bytes, at);
  if (!v) return std::nullopt;
  return static_cast<std::int32_t>(*v);
}

// Reads fields one after another from the start of `bytes` (or from `at`). A field that
// does not fit reads as 0, moves the reader to the end and marks it cut short, so a
// caller reads a whole record and asks once whether it was all there.
class LittleEndianReader {
 public:
  explicit LittleEndianReader(std::span<const std::uint8_t> bytes, std::uint64_t at = 0)
      : bytes_(bytes), at_(at) {
    if (at_ > bytes_.size()) Cut();
  }

  std::uint16_t U16() { return static_cast<std::uint16_t>(Next(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Next(4)); }
  std::uint64_t U64() { return Next(8); }
  std::int16_t S16() { return static_cast<std::int16_t>(U16()); }
  std::int32_t S32() { return static_cast<std::int32_t>(U32()); }
  std::uint8_t U8() { return static_cast<std::uint8_t>(Next(1)); }

  // Passes over `count` bytes.
  void Skip(std::uint64_t count) {
    if (count > bytes_.size() - at_) {
      Cut();
      return;
    }
    at_ += count;
  }

  std::uint64_t Offset() const { return at_; }
  // True once a read or skip passed the end of the bytes.
  bool CutShort() const { return cut_short_; }

 private:
  std::uint64_t Next(std::size_t width) {
    const auto v = little_endian_detail::Field(bytes_, at_, width);
    if (!v) {
      Cut();
      return 0;
    }
    at_ += width;
    return *v;
  }
  void Cut() {
    at_ = bytes_.size();
    cut_short_ = true;
  }

  std::span<const std::uint8_t> bytes_;
  std::uint64_t at_;
  bool cut_short_ = false;
};

// Writers. Put stores into a buffer the writer sized; a field past its end is the
// writer's fault and throws std::out_of_range. Append adds to the end of `out`.
inline void PutU16(std::span<std::uint8_t> bytes, std::uint64_t at, std::uint16_t value) {
  little_endian_detail::Store(bytes, at, 2, value);
}
inline void PutU32(std::span<std::uint8_t> bytes, std::uint64_t at, std::uint32_t value) {
  little_endian_detail::Store(bytes, at, 4, value);
}
inline void AppendU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
inline void AppendU64(std::vector<std::uint8_t>& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace zephlet::runtime
