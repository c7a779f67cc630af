// The popup menu's commands on the headless desktop: the items shown, and each command's
// calls of the platform with their texts and flags.
#include <gtest/gtest.h>

#include <filesystem>

#include "scenario_fixture.h"

namespace zephlet::testing {
namespace {

// Each test starts a one-frame character and drives its popup menu on the headless platform. It
// then reads back what the platform recorded: message boxes, opened documents, started programs,
// Run values and shell copies.
class MenuTest : public ScenarioTest {
 protected:
  // Extra settings are appended after a [Move] section that places the character at Center, so
  // callers can add a [Menu] section. An ASSERT failure here returns only from this helper, and
  // the calling test goes on.
  void StartWith(const std::string& settings = "") {
    Start(StillCharacter("[Move]\r\nStartPosition=Center\r\n" + settings));
    ASSERT_TRUE(Window().visible);
  }
  // Opens the menu with a right click on the character and picks `caption`.
  void Pick(const std::string& caption) {
    // The point lies inside the centred character, which the movement tests find at 508,380 with a
    // size of 8 x 8, so the right click lands on it.
    GetPlatform().MoveMouse(512, 384);
    // The pick is queued before the click because the menu is shown and answered within
    // ClickMouse. Pick("") is used below only to open the menu and record its items.
    GetPlatform().popup_menu_picks.push_back(caption);
    GetPlatform().ClickMouse(MouseButton::kRight);
  }
  // The captions of the visible top-level items of the last menu shown.
  std::vector<std::string> VisibleCaptions() {
    std::vector<std::string> captions;
    // Only top-level items count, and hidden ones are skipped; separators show as "-" captions.
    for (const PopupMenuItem& item : GetPlatform().popup_menus.back().items)
      if (item.visible) captions.push_back(item.caption);
    return captions;
  }
};

TEST_F(MenuTest, TheHomePageAndEmailItemsShowByTheSettings) {
  // Each case gives a [Menu] body and the items it adds before Screen Area.
  struct Case {
    std::string menu;
    std::vector<std::string> between;  // the items between "-" after About and Screen Area
  };
  // The cases are no address, a home page only, an email only, and both. When both are set they
  // share one trailing separator, which gives About..., -, Homepage, Email author, -, Screen Area
  // and so on.
  const Case cases[] = {
      {"", {}},
      {"Url=http://example.org/\r\n", {"Homepage", "-"}},
      {"Email=me@example.org\r\n", {"Email author", "-"}},
      {"Url=http://example.org/\r\nEmail=me@example.org\r\n", {"Homepage", "Email author", "-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    // Each case starts again from a reset platform, with own_path set after the reset.
    Stop();
    GetPlatform().Reset();
    GetPlatform().own_path = program_dir_ + "/character.exe";
    StartWith("[Menu]\r\n" + c.menu);
    Pick("");
    std::vector<std::string> want = {"About...", "-"};
    want.insert(want.end(), c.between.begin(), c.between.end());
    // This tail of the menu is the same for every case.
    for (const char* rest :
         {"Screen Area", "Screen Saver", "Wallpaper", "-", "Clone", "Background Music",
          "Stand still", "-", "Run on startup", "Save to desktop", "-", "E&xit"})
      want.push_back(rest);
    EXPECT_EQ(VisibleCaptions(), want);
  }
}

TEST_F(MenuTest, AboutShowsItsFixedText) {
  StartWith("[Menu]\r\nUrl=http://example.org/\r\n");
  Pick("About...");
  ASSERT_EQ(GetPlatform().message_boxes.size(), 1u);
  const headless::MessageBoxRecord& box = GetPlatform().message_boxes[0];
  // rfind at position 0 tests that the text starts with the fixed first paragraph, which ends in
  // two carriage returns.
  EXPECT_EQ(box.text.rfind("This file was created by Zephlet Builder V1.1\r\r", 0), 0u);
  EXPECT_GT(box.text.size(), 50u) << "a second paragraph follows";
  // The Url given in the settings must not appear, because the text does not depend on them.
  EXPECT_EQ(box.text.find("example.org"), std::string::npos) << "nothing from the settings";
  EXPECT_EQ(box.caption, "Zephlet");
  EXPECT_EQ(box.flags, 0x50000u);
}

TEST_F(MenuTest, HomepageOpensWebAddressesOnly) {
  const struct {
    const char* url;
    bool opens;
  } cases[] = {
      {"http://example.org/", true},  {"HTTP://Example.org/", true},
      {"https://example.org/", true}, {"HtTpS://example.org/", true},
      {"example.org", false},         {"ftp://example.org/", false},
      {"file:///c:/x.exe", false},    {"c:\\windows\\system32\\calc.exe", false},
      {"http:/example.org", false},   {"mailto:me@example.org", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    Stop();
    GetPlatform().Reset();
    GetPlatform().own_path = program_dir_ + "/character.exe";
    StartWith(std::string("[Menu]\r\nUrl=") + c.url + "\r\n");
    Pick("Homepage");
    // Each address that opens is passed on unchanged, letter case included, once for the pick and
    // once for the double click. An address that does not open records nothing for either.
    GetPlatform().DoubleClickMouse();  // a double click opens the home page too
    const std::vector<std::string> want =
        c.opens ? std::vector<std::string>{c.url, c.url} : std::vector<std::string>{};
    EXPECT_EQ(GetPlatform().shell_opened, want);
  }
}

TEST_F(MenuTest, EmailAuthorOpensAMailToTheAddress) {
  StartWith("[Menu]\r\nEmail=me@example.org\r\n");
  Pick("Email author");
  // The stored address gets a mailto: prefix and nothing else.
  EXPECT_EQ(GetPlatform().shell_opened, (std::vector<std::string>{"mailto:me@example.org"}));
}

TEST_F(MenuTest, ScreenSaverAndWallpaperStartTheControlPanel) {
  StartWith();
  // Launch starts the screen saver directly and starts no program.
  Pick("Launch");
  EXPECT_EQ(GetPlatform().screen_saver_starts, 1);
  Pick("Change Screen Saver");
  Pick("Wallpaper");
  ASSERT_EQ(GetPlatform().programs_started.size(), 2u);
  // The two command lines differ only in their last field, 1 for the screen saver settings and 0
  // for the wallpaper.
  EXPECT_EQ(GetPlatform().programs_started[0].command_line,
            "RunDLL32.exe Shell32.dll,Control_RunDLL desk.cpl,,1");
  EXPECT_EQ(GetPlatform().programs_started[1].command_line,
            "RunDLL32.exe Shell32.dll,Control_RunDLL desk.cpl,,0");
  for (const headless::ProgramStart& start : GetPlatform().programs_started)
    EXPECT_EQ(start.show_state, 4);
  EXPECT_TRUE(GetPlatform().message_boxes.empty()) << "a start above 31 succeeded";
}

// The platform's answer to a program start picks the message. Answers 0, 11, 2 and 3 each show
// their own text under the caption Error, while 5 and 32 show nothing.
TEST_F(MenuTest, AFailedProgramStartShowsItsMessage) {
  StartWith();
  const struct {
    uint32_t answer;
    const char* text;  // nullptr: nothing shown
  } cases[] = {
      {0, "The system is out of memory or resources."},
      {11, "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
      {2, "The specified file was not found."},
      {3, "The specified path was not found."},
      {5, nullptr},
      {32, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // The answer is set before each pick, and the recorded boxes are cleared so that each case
    // counts only its own.
    GetPlatform().start_program_answer = c.answer;
    GetPlatform().message_boxes.clear();
    Pick("Clone");
    if (c.text == nullptr) {
      EXPECT_TRUE(GetPlatform().message_boxes.empty());
      continue;
    }
    ASSERT_EQ(GetPlatform().message_boxes.size(), 1u);
    EXPECT_EQ(GetPlatform().message_boxes[0].text, c.text);
    EXPECT_EQ(GetPlatform().message_boxes[0].caption, "Error");
    EXPECT_EQ(GetPlatform().message_boxes[0].flags, 0u);
  }
}

TEST_F(MenuTest, CloneStartsThePlayerByItsQuotedPath) {
  // own_path contains a blank. Its folder is created before the start, since own_path now points
  // into it.
  GetPlatform().own_path = program_dir_ + "/My Characters/dog.exe";
  std::filesystem::create_directories(program_dir_ + "/My Characters");
  StartWith();
  Pick("Clone");
  // Each pick starts another copy, and a second pick is not refused.
  Pick("Clone");
  ASSERT_EQ(GetPlatform().programs_started.size(), 2u);
  // The command line is the player's path in double quotes.
  EXPECT_EQ(GetPlatform().programs_started[1].command_line, "\"" + GetPlatform().own_path + "\"");
  EXPECT_EQ(GetPlatform().programs_started[1].show_state, 4);
}

TEST_F(MenuTest, RunOnStartupWritesAndDeletesTheRunValue) {
  GetPlatform().own_path = program_dir_ + "/My Characters/dog.exe";
  std::filesystem::create_directories(program_dir_ + "/My Characters");
  // Another character's value is in place beforehand, so the delete below must leave it alone.
  GetPlatform().run_key["zepcat.exe"] = {true, true, "C:\\cat.exe"};
  StartWith();
  EXPECT_FALSE(form_->MnuRunonStartup.Checked);
  Pick("Run on startup");
  EXPECT_TRUE(form_->MnuRunonStartup.Checked);
  // The value name is "zep" followed by the file name of own_path, so dog.exe gives zepdog.exe.
  ASSERT_TRUE(GetPlatform().run_key.count("zepdog.exe"));
  // Quoted: at logon a bare path with blanks would start another program.
  EXPECT_EQ(GetPlatform().run_key["zepdog.exe"].text, "\"" + GetPlatform().own_path + "\"");
  EXPECT_TRUE(GetPlatform().run_key["zepdog.exe"].is_text);

  // The next start finds the value it wrote.
  Stop();
  // On the restart the menu mark is read from the value written above.
  StartWith();
  EXPECT_TRUE(form_->MnuRunonStartup.Checked);
  Pick("Run on startup");
  EXPECT_FALSE(form_->MnuRunonStartup.Checked);
  EXPECT_FALSE(GetPlatform().run_key.count("zepdog.exe"));
  EXPECT_TRUE(GetPlatform().run_key.count("zepcat.exe")) << "another character's value stays";
}

// The mark is set only when the value is text equal to own_path, either bare or in exactly one
// pair of quotes. Letter case counts. An added argument, unbalanced quotes, a missing value or an
// unreadable registry all leave it clear.
TEST_F(MenuTest, RunOnStartupIsCheckedOnlyForItsOwnPathAsText) {
  const std::string path = program_dir_ + "/character.exe";
  const std::string quoted = "\"" + path + "\"";
  const struct {
    const char* what;
    bool registry_fails;
    RunValue value;
    bool checked;
  } cases[] = {
      {"own path, quoted", false, {true, true, quoted}, true},
      {"own path, bare as earlier players wrote it", false, {true, true, path}, true},
      {"moved elsewhere", false, {true, true, "C:\\old\\character.exe"}, false},
      {"moved elsewhere, quoted", false, {true, true, "\"C:\\old\\character.exe\""}, false},
      {"other letter case", false, {true, true, program_dir_ + "/CHARACTER.exe"}, false},
      {"other letter case, quoted",
       false,
       {true, true, "\"" + program_dir_ + "/CHARACTER.exe\""},
       false},
      {"opening quote only", false, {true, true, "\"" + path}, false},
      {"closing quote only", false, {true, true, path + "\""}, false},
      {"quoted twice", false, {true, true, "\"" + quoted + "\""}, false},
      {"quoted with an argument", false, {true, true, quoted + " /start"}, false},
      {"missing", false, {}, false},
      {"not text", false, {true, false, ""}, false},
      {"registry cannot be read", true, {true, true, path}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Stop();
    // The Run values are cleared and registry_fails is set anew for each case.
    GetPlatform().run_key.clear();
    if (c.value.exists) GetPlatform().run_key["zepcharacter.exe"] = c.value;
    GetPlatform().registry_fails = c.registry_fails;
    StartWith();
    EXPECT_EQ(form_->MnuRunonStartup.Checked, c.checked);
  }
  // A click still turns the mark when the registry refuses; nothing is reported.
  Pick("Run on startup");
  EXPECT_TRUE(form_->MnuRunonStartup.Checked);
  EXPECT_TRUE(GetPlatform().message_boxes.empty());
}

TEST_F(MenuTest, SaveToDesktopCopiesThePlayerFileAndSaysSo) {
  StartWith();
  Pick("Save to desktop");
  // Each copy goes to the desktop folder under the player's file name, as character.exe here.
  Pick("Save to desktop");  // a second copy gets a new name; the first stays
  ASSERT_EQ(GetPlatform().shell_copies.size(), 2u);
  EXPECT_EQ(GetPlatform().shell_copies[0].from, GetPlatform().own_path);
  EXPECT_EQ(GetPlatform().shell_copies[0].to, GetPlatform().desktop_folder + "\\character.exe");
  // made holds the path the copy really got, so two picks end in two distinct files.
  EXPECT_NE(GetPlatform().shell_copies[1].made, GetPlatform().shell_copies[0].made);
  for (const headless::ShellCopy& copy : GetPlatform().shell_copies)
    EXPECT_EQ(ReadFile(copy.made), ReadFile(GetPlatform().own_path));
  // Each copy shows its own message, so two picks give two boxes.
  ASSERT_EQ(GetPlatform().message_boxes.size(), 2u);
  EXPECT_EQ(GetPlatform().message_boxes[0].text, "This program has been copied onto your Desktop.");
  EXPECT_EQ(GetPlatform().message_boxes[0].caption, "Save to Desktop");
  EXPECT_EQ(GetPlatform().message_boxes[0].flags, 0u);
}

// The program given a file to play: each command names the file, the program starts it.
TEST_F(MenuTest, ACharacterPlayedFromAFileIsClonedRegisteredAndCopiedAsThatFile) {
  std::filesystem::create_directories(program_dir_ + "/My Characters");
  // The program and the character file now differ. The command is the quoted program path, a
  // blank, then the quoted file path.
  GetPlatform().program_path = program_dir_ + "/Zephlet/zephlet.exe";
  GetPlatform().own_path = program_dir_ + "/My Characters/walker.zephlet";
  const std::string command =
      "\"" + GetPlatform().program_path + "\" \"" + GetPlatform().own_path + "\"";
  StartWith();

  Pick("Clone");
  ASSERT_EQ(GetPlatform().programs_started.size(), 1u);
  // Clone starts the program with the file, not the file itself.
  EXPECT_EQ(GetPlatform().programs_started[0].command_line, command);

  EXPECT_FALSE(form_->MnuRunonStartup.Checked);
  Pick("Run on startup");
  // The value name comes from the file's name, giving zepwalker.zephlet.
  ASSERT_TRUE(GetPlatform().run_key.count("zepwalker.zephlet"));
  EXPECT_EQ(GetPlatform().run_key["zepwalker.zephlet"].text, command);
  Stop();
  StartWith();
  EXPECT_TRUE(form_->MnuRunonStartup.Checked) << "the next start finds the value it wrote";

  Pick("Save to desktop");
  ASSERT_EQ(GetPlatform().shell_copies.size(), 1u);
  EXPECT_EQ(GetPlatform().shell_copies[0].from, GetPlatform().own_path);
  // The file that is copied is the character file, not the program.
  EXPECT_EQ(GetPlatform().shell_copies[0].to, GetPlatform().desktop_folder + "\\walker.zephlet");
  EXPECT_EQ(ReadFile(GetPlatform().shell_copies[0].made), ReadFile(GetPlatform().own_path));

  // Which Run values count as this character's: the command, and the file's path alone
  // (as a desktop that keeps its own form answers); not the program alone, nor another
  // program with the file.
  const struct {
    std::string text;
    bool checked;
  } values[] = {
      {command, true},
      {GetPlatform().own_path, true},
      {"\"" + GetPlatform().program_path + "\"", false},
      {"\"C:\\old\\zephlet.exe\" \"" + GetPlatform().own_path + "\"", false},
      {command + " /start", false},
  };
  // Each value is written alone and then read back by a fresh start.
  for (const auto& v : values) {
    SCOPED_TRACE(v.text);
    Stop();
    GetPlatform().run_key.clear();
    GetPlatform().run_key["zepwalker.zephlet"] = {true, true, v.text};
    StartWith();
    EXPECT_EQ(form_->MnuRunonStartup.Checked, v.checked);
  }
}

TEST_F(MenuTest, SaveToDesktopWithoutADesktopCopiesNothing) {
  // With no desktop folder there is no copy, yet a box with the Save to Desktop caption is still
  // shown.
  GetPlatform().desktop_folder.clear();
  StartWith();
  Pick("Save to desktop");
  EXPECT_TRUE(GetPlatform().shell_copies.empty());
  ASSERT_EQ(GetPlatform().message_boxes.size(), 1u);
  EXPECT_EQ(GetPlatform().message_boxes[0].caption, "Save to Desktop");
}

TEST_F(MenuTest, AFailedCopyShowsNoMessageOfItsOwn) {
  StartWith();
  // Without the player file the copy fails: made stays empty, and no box is shown.
  std::filesystem::remove(GetPlatform().own_path);
  Pick("Save to desktop");
  ASSERT_EQ(GetPlatform().shell_copies.size(), 1u);
  EXPECT_TRUE(GetPlatform().shell_copies[0].made.empty());
  EXPECT_TRUE(GetPlatform().message_boxes.empty());
}

}  // namespace
}  // namespace zephlet::testing
