// Reading the payload from the end of the player's own file.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "character/payload_file.h"
#include "platform/platform.h"
#include "player/common.h"
#include "player/file_io.h"
#include "player/form.h"
#include "runtime/file_errors.h"

namespace zephlet {
namespace {

// Whether the settings' music extension can only extend a file name: no folder
// separators, drive colons, wildcards, quotes or control characters that could send the
// music file elsewhere.
bool IsPlainExtension(const std::string& ext) {
  for (const char c : ext)
    if (static_cast<unsigned char>(c) < 0x20 ||
        std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
      return false;
  return true;
}

// Makes a temporary file and fills it with the piece through the handle that made it.
// Sets `path` (empty when no file could be made: false). FileCreateError when it cannot
// be written whole, StreamReadError when the piece cannot be read.
bool WritePieceFile(PayloadFile& file, const PayloadPiece& piece, std::string& path,
                    const std::string& extension = "") {
  UniqueFile out = MakeTempFile(path, extension);
  if (!out) return false;
  if (!file.CopyTo(piece, out.get())) throw FileCreateError(path);
  CloseWritten(std::move(out), path);
  return true;
}

}  // namespace

void TFrmMain::ReadPayload() {
  // Failures up to the GIF file are reported to the user (FormCreate).
  const std::string own_path = platform_.OwnPath();
  std::FILE* opened = platform_.OpenSharedRead(own_path);
  if (opened == nullptr) throw FileOpenError(own_path);
  PayloadFile file(opened, 0);
  const PayloadLayout& layout = file.Layout();
  const PlacedPayload placed = ReadPayloadLayout(file);
  SettingsLength = placed.settings_length;
  if (placed.fault != PayloadFault::kNone) throw StreamReadError();
  {
    UniqueFile out = MakeTempFile(SettingsFileName);
    WriteAndClose(std::move(out), SettingsFileName, placed.settings_text);
  }
  // The settings come from the file just written, as from any settings file; it holds
  // the text the pieces were placed by.
  ReadSettings(SettingsFileName);
  const TPlayerSettings& s = PlayerSettings;

  if (!layout.Holds(layout.gif)) throw StreamReadError();
  if (!WritePieceFile(file, layout.gif, GifFileName)) {
    // Without the GIF there is nothing to show and no menu to end the
    // player with: end it rather than leave an invisible process behind.
    Close();
    return;
  }

  // From here on a failure closes the window without a message.
  try {
    LoadCharacterGif(GifFileName);
    // A GIF without frames would never show a window: end as a player without a
    // character does.
    if (!ImageGIF.Picture || ImageGIF.Picture->Frames().Count() == 0)
      throw std::runtime_error("The character's GIF has no frames");

    // The entries take their bytes from the block's start: only those are read.
    if (!layout.Holds(layout.regions)) throw StreamReadError();
    Animation.RegionTable.LoadRegionBlock(file.Read(
        {layout.regions.start, std::min<int64_t>(layout.regions.length, placed.region_bytes)}));

    if (s.BGMusic) {
      if (!layout.Holds(layout.music)) throw StreamReadError();
      // Without a temporary file, or with an extension that would put the file in
      // another folder, the music is not written; it then does not start.
      if (IsPlainExtension(s.BGMusicExt))
        WritePieceFile(file, layout.music, MusicFileName, s.BGMusicExt);
    }
    // A sound clip that does not lie inside the file is left empty; start-up goes on.
    if (s.OtherSnd && s.SndSize > 0 && layout.Holds(layout.sound))
      Sound.SoundClip = file.Read(layout.sound);

    StartCapture();
  } catch (const std::exception&) {
    Close();
  }
}

}  // namespace zephlet
