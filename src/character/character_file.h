// A character file: the payload alone, after a fixed signature at its start.
//
//   signature (8 bytes) | SoundClip | MusicClip | RegionBlock | GifBlock |
//   SettingsText | SettingsLength
//
// The payload ends the file exactly as it ends a player file, so one reader finds
// its pieces from the end of either. The signature only lets a desktop tell the
// type from the content; it starts no other format the desktop knows (GIF, ELF,
// MZ), and its 0x1A byte keeps the file from being taken for text. Nothing in a
// character file runs.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zephlet {

inline constexpr std::array<uint8_t, 8> kCharacterFileSignature = {'Z', 'E', 'P', 'H',
                                                                   'L', 'E', 'T', 0x1A};
inline constexpr const char* kCharacterFileExtension = ".zephlet";
inline constexpr const char* kCharacterFileMimeType = "application/x-zephlet-character";

// Whether `head`, the first bytes of a file, starts with the signature.
bool HasCharacterFileSignature(std::span<const uint8_t> head);

// The lowest offset a payload piece may occupy in a file that starts with `head`:
// the signature's length for a character file, 0 for a program, whose payload
// may reach back to its first byte.
int64_t PayloadFloor(std::span<const uint8_t> head);

// A character file holding `payload`: the signature followed by the payload.
std::vector<uint8_t> MakeCharacterFile(std::span<const uint8_t> payload);

}  // namespace zephlet
