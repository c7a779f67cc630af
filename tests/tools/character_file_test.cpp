// Character files: the payload after a signature, read by the same reader as a player
// file, with no piece allowed to reach back into the signature.
#include "character/character_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "../player/player_fixture.h"
#include "character/payload_file.h"
#include "character/player_file_check.h"
#include "player_file_writer.h"
#include "support/gif_writer.h"

namespace zephlet::testing {
namespace {

const Bytes kSignature(kCharacterFileSignature.begin(), kCharacterFileSignature.end());

TEST(CharacterFileSignature, StartsNoOtherFormatAndIsRecognisedOnlyWhole) {
  EXPECT_EQ(std::string(kSignature.begin(), kSignature.end()), std::string("ZEPHLET\x1A"));
  struct Case {
    const char* name;
    Bytes head;
    bool character;
  };
  const Case cases[] = {
      {"signature", kSignature, true},
      {"signature and more", Concat({kSignature, TinyGif()}), true},
      {"signature cut short", Bytes(kSignature.begin(), kSignature.end() - 1), false},
      {"empty", {}, false},
      {"other last byte", Concat({Bytes(kSignature.begin(), kSignature.end() - 1), {0x1B}}), false},
      {"GIF", TinyGif(), false},
      {"Windows program", {'M', 'Z', 0x90, 0, 3, 0, 0, 0}, false},
      {"Linux program", {0x7F, 'E', 'L', 'F', 2, 1, 1, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasCharacterFileSignature(c.head), c.character) << c.name;
    EXPECT_EQ(PayloadFloor(c.head), c.character ? 8 : 0) << c.name;
  }
  // The signature can start none of the formats a desktop knows the player by.
  for (const char* other : {"GIF",
                            "\x7F"
                            "ELF",
                            "MZ"})
    EXPECT_NE(std::string(kSignature.begin(), kSignature.end()).rfind(other, 0), 0u) << other;
}

// The packer writes the payload after the signature, exactly as a player file ends.
TEST(CharacterFileWriting, IsTheSignatureFollowedByAPlayerFilesPayload) {
  pack::PlayerFileParts parts;
  parts.settings = "[Move]\r\nMode=Hor\r\n";
  parts.gif = test::CharacterGif();
  parts.regions = {Bytes(40, 1)};
  parts.sound = Bytes{'R', 'I', 'F', 'F'};
  parts.program = MakeCharacterFile({});
  const Bytes character = pack::BuildPlayerFile(parts);
  parts.program = Bytes{'M', 'Z', 0, 0, 0xEE};
  const Bytes player = pack::BuildPlayerFile(parts);
  ASSERT_EQ(character.size(), player.size() - 5 + 8);
  EXPECT_EQ(Bytes(character.begin(), character.begin() + 8), kSignature);
  EXPECT_EQ(Bytes(character.begin() + 8, character.end()), Bytes(player.begin() + 5, player.end()));
  EXPECT_EQ(MakeCharacterFile(TinyGif()), Concat({kSignature, TinyGif()}));
}

class CharacterFileReading : public PlayerTest {
 protected:
  std::string OwnPath() { return GetPlatform().own_path; }
};

// The payload of a one-frame character whose region entry is empty, so the started
// player stays open and hidden for inspection.
Bytes Payload(const Bytes& gif, const Bytes& sound = {}) {
  std::string settings =
      "[Gif]\r\nGifSize=" + std::to_string(gif.size()) + "\r\n[Rgn]\r\nRgnNum=1\r\n";
  if (!sound.empty())
    settings += "[Sound]\r\nOtherSnd=1\r\nSndSize=" + std::to_string(sound.size()) + "\r\n";
  return PlayerFile({}, Concat({sound, gif}), settings);
}

TEST_F(CharacterFileReading, PlaysThePayloadAfterTheSignature) {
  const Bytes gif = TinyGif(60);
  TFrmMain& form = Start(MakeCharacterFile(Payload(gif)));
  EXPECT_FALSE(form.Closed());
  EXPECT_TRUE(GetPlatform().message_boxes.empty());
  EXPECT_EQ(ReadFile(form.GifFileName), gif);
  EXPECT_EQ(PlayerFileProblem(OwnPath()), "");
  EXPECT_EQ(PayloadFile(std::fopen(OwnPath().c_str(), "rb"), 0).Floor(), 8);
}

// Bytes between the signature and the payload are not looked at, as a player's
// program is not.
TEST_F(CharacterFileReading, BytesBetweenTheSignatureAndThePayloadAreIgnored) {
  const Bytes gif = TinyGif(60);
  TFrmMain& form = Start(Concat({kSignature, Bytes(100, 0xAB), Payload(gif)}));
  EXPECT_FALSE(form.Closed());
  EXPECT_EQ(ReadFile(form.GifFileName), gif);
  EXPECT_EQ(PlayerFileProblem(OwnPath()), "");
}

// A sound clip that would reach into the signature is not read, as one that reaches
// before a file's first byte is not.
TEST_F(CharacterFileReading, NoPieceReachesIntoTheSignature) {
  const Bytes gif = TinyGif(60);
  const Bytes sound = {'R', 'I', 'F', 'F', 1, 2, 3, 4};
  Bytes file = MakeCharacterFile(Payload(gif, sound));
  TFrmMain& whole = Start(file);
  EXPECT_EQ(whole.Sound.SoundClip, sound);
  started_.reset();
  // The first four bytes of the clip cut away: its size now reaches four bytes into
  // the signature.
  file.erase(file.begin() + 8, file.begin() + 12);
  TFrmMain& cut = Start(file);
  EXPECT_FALSE(cut.Closed());
  EXPECT_TRUE(cut.Sound.SoundClip.empty());
}

// A GIF that asks for more than the player's read budget is refused by the check and
// by the start-up alike, on its frames' descriptors, before any of them is decoded.
TEST_F(CharacterFileReading, AGifPastTheReadBudgetIsNoCharacter) {
  const auto frames = [](uint16_t screen, uint16_t side, uint8_t flags, int count) {
    test::GifWriter writer;
    writer.Header(screen, screen, 2);
    for (int i = 0; i < count; ++i) writer.ImageDescriptor(0, 0, side, side, flags).Raw({2, 0});
    return writer.Trailer().Data();
  };
  struct Case {
    const char* name;
    Bytes gif;
  };
  const Case cases[] = {
      {"4 frames of 8192 x 8192", frames(8192, 8192, 0, 4)},
      {"interlaced", frames(8192, 8192, 0x40, 4)},
      {"one frame of 8192 x 8192 on a small screen", frames(1, 8192, 0, 1)},
      {"a vast screen", frames(8192, 1, 0, 4)},
  };
  for (const Case& c : cases) {
    WriteOwnFile(MakeCharacterFile(Payload(c.gif)));
    EXPECT_EQ(PlayerFileProblem(OwnPath()),
              OwnPath() + ": not a player file (its GIF does not load: Image too large to read)")
        << c.name;
    EXPECT_TRUE(Start(MakeCharacterFile(Payload(c.gif))).Closed()) << c.name;
    started_.reset();
  }
}

TEST_F(CharacterFileReading, TruncatedFilesAndTheBareSignatureHoldNoCharacter) {
  const Bytes gif = TinyGif(60);
  const Bytes whole = MakeCharacterFile(Payload(gif));
  struct Case {
    const char* name;
    Bytes bytes;
    const char* problem;
  };
  const Case cases[] = {
      // Nothing above the signature, not even the settings length.
      {"only the signature", kSignature, "not a player file (too short)"},
      // The GIF's first bytes gone: the GIF would start inside the signature.
      {"GIF cut at its start", Concat({kSignature, Bytes(whole.begin() + 12, whole.end())}),
       "not a player file (its settings name no GIF inside it)"},
      // The end gone: the last four bytes are settings text, not its length.
      {"end cut off", Bytes(whole.begin(), whole.end() - 6),
       "this file holds no Zephlet character"},
  };
  for (const Case& c : cases) {
    WriteOwnFile(c.bytes);
    EXPECT_EQ(PlayerFileProblem(OwnPath()), OwnPath() + ": " + c.problem) << c.name;
  }
  // Started anyway, the player shows nothing and reads nothing of the signature.
  TFrmMain& form = Start(kSignature);
  EXPECT_TRUE(form.GifFileName.empty());
  EXPECT_FALSE(GetPlatform().message_boxes.empty());
}

}  // namespace
}  // namespace zephlet::testing
