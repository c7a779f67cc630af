// zephlet-pack: writes a character file, or a player file from a player program and a
// character.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "character/character_file.h"
#include "pack_inputs.h"
#include "player_file_writer.h"
#include "zephlet_version.h"

namespace {

using zephlet::pack::Bytes;

// Printed after any argument error and for --help. It names the size keys that are filled in and
// the inputs that are refused.
constexpr const char* kUsage =
    "usage: zephlet-pack [--player PROGRAM] --settings SETTINGS.ini --gif CHARACTER.gif\n"
    "                    [--regions REGIONS.bin] [--sound EFFECT.wav] [--music MUSIC]\n"
    "                    --output FILE\n"
    "       zephlet-pack --version\n"
    "Writes a character file (FILE.zephlet, which zephlet FILE plays and which holds\n"
    "nothing that runs) or, with --player, appends the character to a copy of the\n"
    "player program. Fills the size keys of the settings (GifSize, RgnAllSize,\n"
    "RgnNum, Rgn<n>, SndSize, BGMusicSize).\n"
    "Without --regions, the region of every frame is computed from the GIF as the\n"
    "player composes it. Refuses a GIF that does not load or cannot be painted,\n"
    "region data that is not a run of region entries, a frame's region of more than\n"
    "65536 boxes (cut to the GIF's screen) and a sound that is not a\n"
    "RIFF WAVE file; then nothing is written and the exit status is 1. A player\n"
    "file of the Linux player is made executable.\n";

// Read in one piece of the file's size: a large input is held once, not grown into.
Bytes ReadFile(const std::string& path) {
  // Opening at the end lets tellg report the size, so the buffer is allocated once. The read then
  // starts again from byte 0.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot read " + path);
  const std::streamoff size = in.tellg();
  // tellg returns -1 when the position cannot be told.
  if (size < 0) throw std::runtime_error("cannot read " + path);
  Bytes bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
    throw std::runtime_error("cannot read " + path);
  return bytes;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  // The stream state after close covers a failed open, a short write and the final flush.
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Whether the player program is a Linux (ELF) program: its player files are
// programs too, run from the file manager or a shell.
bool IsElfProgram(const Bytes& program) {
  // The ELF magic is byte 0x7F followed by the letters E, L, F. The literal is split so that the
  // hex escape does not take the E as one more hex digit.
  return program.size() >= 4 && std::memcmp(program.data(),
                                            "\x7F"
                                            "ELF",
                                            4) == 0;
}

// Lets whoever may read the file run it, as a linker leaves a program.
void MakeExecutable(const std::string& path) {
  namespace fs = std::filesystem;
  // Execute bits are added only for the classes that may read the file, so rw-r----- becomes
  // rwxr-x---. The add option leaves every other bit as it was.
  const fs::perms perms = fs::status(path).permissions();
  fs::perms exec = fs::perms::none;
  if ((perms & fs::perms::owner_read) != fs::perms::none) exec |= fs::perms::owner_exec;
  if ((perms & fs::perms::group_read) != fs::perms::none) exec |= fs::perms::group_exec;
  if ((perms & fs::perms::others_read) != fs::perms::none) exec |= fs::perms::others_exec;
  std::error_code ec;
  fs::permissions(path, exec, fs::perm_options::add, ec);
  if (ec) throw std::runtime_error("cannot make " + path + " executable: " + ec.message());
}

}  // namespace

int main(int argc, char** argv) {
  std::string player, settings, gif, regions, sound, music, output;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* target = nullptr;
    // Every option except --version and --help takes the next argument as its value. A repeated
    // option keeps its last value.
    if (arg == "--player")
      target = &player;
    else if (arg == "--settings")
      target = &settings;
    else if (arg == "--gif")
      target = &gif;
    else if (arg == "--regions")
      target = &regions;
    else if (arg == "--sound")
      target = &sound;
    else if (arg == "--music")
      target = &music;
    else if (arg == "--output" || arg == "-o")
      target = &output;
    else if (arg == "--version") {
      std::cout << "zephlet-pack " ZEPHLET_VERSION "\n";
      return 0;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    // An unknown argument, or an option given last with no value after it, ends the run with
    // status 2.
    if (target == nullptr || i + 1 >= argc) {
      std::cerr << "zephlet-pack: unexpected argument '" << arg << "'\n" << kUsage;
      return 2;
    }
    *target = argv[++i];
  }
  // Player, regions, sound and music are optional; an empty value counts as not given.
  if (settings.empty() || gif.empty() || output.empty()) {
    std::cerr << "zephlet-pack: --settings, --gif and --output are required\n" << kUsage;
    return 2;
  }
  try {
    zephlet::pack::PackInputs inputs;
    // Without a player program the payload follows the character file's signature.
    if (player.empty())
      inputs.program = zephlet::MakeCharacterFile({});
    else
      inputs.program = ReadFile(player);
    // This is decided here, while inputs still holds the program, because inputs is moved into
    // MakePlayerFileParts below.
    const bool executable = IsElfProgram(inputs.program);
    const Bytes text = ReadFile(settings);
    // The settings file is read as bytes and copied into the text where the size keys are written.
    inputs.settings.assign(text.begin(), text.end());
    inputs.gif = ReadFile(gif);
    if (!regions.empty()) inputs.regions = ReadFile(regions);
    if (!sound.empty()) inputs.sound = ReadFile(sound);
    if (!music.empty()) inputs.music = ReadFile(music);
    std::vector<std::string> warnings;
    const zephlet::pack::PlayerFileParts parts =
        zephlet::pack::MakePlayerFileParts(std::move(inputs), warnings);
    // Warnings, such as region entries that do not match the frame count, are printed but do not
    // stop the pack.
    for (const std::string& warning : warnings)
      std::cerr << "zephlet-pack: warning: " << warning << "\n";
    const Bytes file = zephlet::pack::BuildPlayerFile(parts);
    WriteFile(output, file);
    // The bits are set only after the write, since they are read from and added to the file on
    // disk.
    if (executable) MakeExecutable(output);
  } catch (const std::exception& error) {
    // Every failure while reading, checking, building or writing ends here with one line and
    // status 1.
    std::cerr << "zephlet-pack: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
