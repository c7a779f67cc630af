// The autostart entry's text, its Desktop Entry quoting, and reading it back.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gtk/autostart_entry.h"
#include "platform/gtk/autostart_file.h"
#include "support/scratch_folder.h"

namespace zephlet::gtk {
namespace {

namespace fs = std::filesystem;

// The Exec line of an entry's text, as written in the file.
std::string ExecLineOf(const std::string& text) {
  // Scans line by line and answers the first line that begins with "Exec=", keeping the prefix.
  // Text without such a line gives the empty string, so a comparison with an expected Exec line
  // fails rather than throwing.
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line))
    if (line.starts_with("Exec=")) return line;
  return {};
}

TEST(AutostartEntry, QuotesArgumentsByTheDesktopEntryRules) {
  struct Case {
    std::string argument;
    std::string quoted;
  };
  const Case cases[] = {
      {"/usr/bin/zephlet", "/usr/bin/zephlet"},
      {"", "\"\""},
      {"/home/u/my dog", "\"/home/u/my dog\""},
      {"/home/u/say \"hi\"", "\"/home/u/say \\\"hi\\\"\""},
      {"/home/u/$HOME", "\"/home/u/\\$HOME\""},
      {"/home/u/back\\slash", "\"/home/u/back\\\\slash\""},
      {"/home/u/`tick`", "\"/home/u/\\`tick\\`\""},
      {"/home/u/it's", "\"/home/u/it's\""},
      {"/home/u/100%", "/home/u/100%%"},
      {"/home/u/50% off", "\"/home/u/50%% off\""},
  };
  // Streaming the argument names the failing case, since one loop checks them all.
  for (const Case& c : cases) EXPECT_EQ(QuoteExecArgument(c.argument), c.quoted) << c.argument;
}

// Worked example: the argument /home/u/a "b" $c is first quoted to "/home/u/a \"b\" \$c". The Exec
// value is then written as an escaped string, so each of those backslashes is doubled, giving
// \\"b\\" and \\$c in the file.
TEST(AutostartEntry, ExecLineEscapesTheQuotingAgainAsAString) {
  // A path with blanks, quotes and a "$": quoted, then every backslash doubled.
  const std::string text = AutostartEntryText(
      "Zephlet a \"b\" $c", PlayCommand("/opt/zep let/zephlet", "/home/u/a \"b\" $c"));
  EXPECT_EQ(ExecLineOf(text), "Exec=\"/opt/zep let/zephlet\" \"/home/u/a \\\\\"b\\\\\" \\\\$c\"");
  // The Name value is written raw, with its quotes and "$" untouched, after the group header and
  // the Type line.
  EXPECT_TRUE(text.starts_with("[Desktop Entry]\nType=Application\nName=Zephlet a \"b\" $c\n"));
}

TEST(AutostartEntry, ThePlayerAloneWhenItPlaysItself) {
  // When the program and the played file are the same path, the command has that one element. With
  // nothing to quote, the Exec line is the bare path.
  EXPECT_EQ(PlayCommand("/home/u/dog", "/home/u/dog"), std::vector<std::string>{"/home/u/dog"});
  EXPECT_EQ(ExecLineOf(AutostartEntryText("dog", {"/home/u/dog"})), "Exec=/home/u/dog");
}

TEST(AutostartEntry, ReadsBackWhatItWrites) {
  // These paths cover blanks, quotes, "$", a backslash, a tab, a newline, "%" with a backtick, a
  // leading blank and non-ASCII letters. Each must survive writing and parsing unchanged.
  const std::vector<std::string> paths = {
      "/home/u/dog",
      "/home/u/my dog.exe",
      "/home/u/say \"hi\" to $USER",
      "/home/u/back\\slash",
      "/home/u/tab\there",
      "/home/u/new\nline",
      "/home/u/100% `x`",
      " /lead",
      "/home/u/ünïcode",
  };
  for (const std::string& path : paths) {
    const std::vector<std::string> command = PlayCommand("/usr/bin/zephlet", path);
    const AutostartEntry entry =
        ParseAutostartEntry(AutostartEntryText("Zephlet " + path, command));
    EXPECT_TRUE(entry.ours) << path;
    ASSERT_TRUE(entry.command.has_value()) << path;
    EXPECT_EQ(*entry.command, command) << path;
    // The parsed command must also lead back to the same played path, not just to an equal vector.
    EXPECT_EQ(PlayedFileOf(*entry.command, "/usr/bin/zephlet"), path);
  }
}

TEST(AutostartEntry, ReadsEntriesWrittenByOthers) {
  // This entry is written by another program. It has a comment before the group, CRLF endings,
  // blanks around "=", and the mark placed in an action group. The Exec value is unescaped twice:
  // as a string, \\$ becomes \$, and as a quoted argument, \$ becomes $.
  const AutostartEntry other = ParseAutostartEntry(
      "# comment\n[Desktop Entry]\r\nName=Other\r\nExec = sh -c \"echo \\\\$HOME\"\r\n"
      "[Desktop Action x]\nX-Zephlet-Player=true\nExec=nothing\n");
  EXPECT_FALSE(other.ours);  // the mark counts only in the main group
  ASSERT_TRUE(other.command.has_value());
  EXPECT_EQ(*other.command, (std::vector<std::string>{"sh", "-c", "echo $HOME"}));
  // Field codes such as %u and an unclosed quote make the split fail. Runs of blanks only separate
  // arguments, and an empty quoted argument is kept.
  EXPECT_FALSE(SplitExecValue("app %u").has_value());
  EXPECT_FALSE(SplitExecValue("\"unclosed").has_value());
  EXPECT_EQ(*SplitExecValue("  a   \"\"  b "), (std::vector<std::string>{"a", "", "b"}));
}

TEST(AutostartEntry, OnlyTheMarkTrueMakesAnEntryOurs) {
  const std::string head = "[Desktop Entry]\nType=Application\nExec=/usr/bin/zephlet /home/u/dog\n";
  // Blanks around "=" are allowed. The key and the value "true" must match exactly and with the
  // same case: TRUE, an empty value, false, a longer key or no mark all leave the entry not ours.
  EXPECT_TRUE(ParseAutostartEntry(head + "X-Zephlet-Player=true\n").ours);
  EXPECT_TRUE(ParseAutostartEntry(head + "X-Zephlet-Player = true\n").ours);
  for (const char* mark : {"X-Zephlet-Player=false\n", "X-Zephlet-Player=\n",
                           "X-Zephlet-Player=TRUE\n", "X-Zephlet-PlayerX=true\n", ""})
    EXPECT_FALSE(ParseAutostartEntry(head + mark).ours) << mark;
}

TEST(AutostartEntry, PlaysAFileOnlyWhenThisProgramRunsIt) {
  const std::string program = "/usr/bin/zephlet";
  using Command = std::vector<std::string>;
  // A file is played only when the first argument equals the program exactly and at most one
  // argument follows. The command that is the program alone plays the program itself. A moved
  // program, a longer name, an option, an extra argument or an empty command give nothing.
  const struct {
    Command command;
    std::optional<std::string> played;
  } cases[] = {
      {{program, "/home/u/dog.zep"}, "/home/u/dog.zep"},
      {{program}, program},                                     // a player file that plays itself
      {{"/opt/old/zephlet", "/home/u/dog.zep"}, std::nullopt},  // the program moved or is gone
      {{"/home/u/dog"}, std::nullopt},
      {{program, "/home/u/dog.zep", "--extra"}, std::nullopt},
      {{program, "-c", "/home/u/dog.zep"}, std::nullopt},
      {{}, std::nullopt},
      {{"/usr/bin/zephlet2", "/home/u/dog.zep"}, std::nullopt},
  };
  for (const auto& c : cases) {
    std::string shown;
    // Each argument is bracketed so that empty arguments and blanks show in the failure message.
    for (const std::string& argument : c.command) shown += "[" + argument + "]";
    EXPECT_EQ(PlayedFileOf(c.command, program), c.played) << shown;
  }
}

TEST(AutostartEntry, PathOfRunTextTakesTheQuotedOrBarePath) {
  const std::string program = "/usr/bin/zephlet";
  // A lone path loses only its outermost quotes: the inner quotes of "/home/u/a "b"" stay. Text
  // that opens a quote without closing it is kept whole.
  EXPECT_EQ(PathOfRunText("\"/home/u/my dog\"", program), "/home/u/my dog");
  EXPECT_EQ(PathOfRunText("/home/u/my dog", program), "/home/u/my dog");
  EXPECT_EQ(PathOfRunText("\"/home/u/a \"b\"\"", program), "/home/u/a \"b\"");
  EXPECT_EQ(PathOfRunText("\"/home/u/unclosed", program), "\"/home/u/unclosed");
  EXPECT_EQ(PathOfRunText("", program), "");
  // The program and the file it plays: the file.
  EXPECT_EQ(PathOfRunText("\"/usr/bin/zephlet\" \"/home/u/my walker.zephlet\"", program),
            "/home/u/my walker.zephlet");
  // Only the program followed by a non-empty file splits into two. Otherwise the text counts as
  // one quoted path, and just its first and last quote are dropped, leaving the middle " " in
  // place.
  EXPECT_EQ(PathOfRunText("\"/usr/bin/zephlet\" \"\"", program), "/usr/bin/zephlet\" \"")
      << "no file: one quoted path";
  EXPECT_EQ(PathOfRunText("\"/opt/other\" \"/home/u/w\"", program), "/opt/other\" \"/home/u/w")
      << "another program: one quoted path";
}

TEST(AutostartEntry, TryExecNamesTheProgram) {
  const std::string text =
      AutostartEntryText("Zephlet w", PlayCommand("/usr/bin/zephlet", "/home/u/w.zephlet"));
  // TryExec holds the bare program and comes directly before the Exec line.
  EXPECT_NE(text.find("\nTryExec=/usr/bin/zephlet\nExec=/usr/bin/zephlet /home/u/w.zephlet\n"),
            std::string::npos)
      << text;
}

// Each test gets its own scratch folder. The autostart folder inside it is not created by the
// fixture, so a test writes through WriteAutostartEntry, which makes it, or creates it itself.
class AutostartFile : public ScratchFolder {
 protected:
  AutostartFile() : ScratchFolder("gtk-autostart") {}
  std::string Entry(const std::string& name) const { return folder_ + "/" + name + ".desktop"; }
  std::string folder_ = (dir_ / "config" / "autostart").string();
};

TEST_F(AutostartFile, WritesReadsAndDeletesOurEntry) {
  const std::string program = "/usr/bin/zephlet";
  const std::string played = "/home/u/my \"dog\" $1.exe";
  RunValue value;
  // Reading before any entry exists succeeds and reports no value.
  EXPECT_TRUE(ReadAutostartEntry(folder_, "zepdog", program, value));
  EXPECT_FALSE(value.exists);

  // The folder is made; the quoted path of the menu and the bare one both work.
  for (const std::string& run_text : {"\"" + played + "\"", played}) {
    ASSERT_TRUE(WriteAutostartEntry(folder_, "zepdog", run_text, program));
    ASSERT_TRUE(ReadAutostartEntry(folder_, "zepdog", program, value));
    EXPECT_TRUE(value.exists && value.is_text);
    EXPECT_EQ(value.text, played);
  }
  EXPECT_EQ(ParseAutostartEntry(Text(Entry("zepdog"))).command,
            (std::vector<std::string>{program, played}));
  // No ".new" file is left beside the entry after a write.
  EXPECT_FALSE(fs::exists(Entry("zepdog") + ".new"));

  // Another player file's entry is its own.
  ASSERT_TRUE(WriteAutostartEntry(folder_, "zepcat", "/home/u/cat", "/home/u/cat"));
  ASSERT_TRUE(ReadAutostartEntry(folder_, "zepcat", "/home/u/cat", value));
  EXPECT_EQ(value.text, "/home/u/cat");

  EXPECT_TRUE(DeleteAutostartEntry(folder_, "zepdog"));
  EXPECT_FALSE(fs::exists(Entry("zepdog")));
  EXPECT_TRUE(fs::exists(Entry("zepcat")));
  // Deleting an entry that is already gone still succeeds.
  EXPECT_TRUE(DeleteAutostartEntry(folder_, "zepdog"));  // nothing left to remove
}

TEST_F(AutostartFile, NeverTouchesAnEntryNotOurs) {
  fs::create_directories(folder_);
  const std::string foreign = "[Desktop Entry]\nType=Application\nName=Dog\nExec=/home/u/dog\n";
  std::ofstream(Entry("zepdog")) << foreign;
  RunValue value;
  // An entry without the mark reads as present but never as this player's file. Writing and
  // deleting both refuse it, and the file's text stays byte for byte.
  ASSERT_TRUE(ReadAutostartEntry(folder_, "zepdog", "/home/u/dog", value));
  EXPECT_TRUE(value.exists);
  EXPECT_FALSE(value.is_text);  // never reads as this player's file
  EXPECT_FALSE(WriteAutostartEntry(folder_, "zepdog", "/home/u/dog", "/home/u/dog"));
  EXPECT_FALSE(DeleteAutostartEntry(folder_, "zepdog"));
  EXPECT_EQ(Text(Entry("zepdog")), foreign);
}

TEST_F(AutostartFile, AnEntryForAnotherProgramReadsAsNotThisPlayers) {
  const std::string played = "/home/u/dog.zep";
  ASSERT_TRUE(WriteAutostartEntry(folder_, "zepdog.zep", played, "/opt/old/zephlet"));
  RunValue value;
  ASSERT_TRUE(ReadAutostartEntry(folder_, "zepdog.zep", "/usr/bin/zephlet", value));
  EXPECT_TRUE(value.exists);
  EXPECT_FALSE(value.is_text) << "the program the entry starts is not this one";
  // Checked again: this program takes the entry over.
  ASSERT_TRUE(WriteAutostartEntry(folder_, "zepdog.zep", played, "/usr/bin/zephlet"));
  ASSERT_TRUE(ReadAutostartEntry(folder_, "zepdog.zep", "/usr/bin/zephlet", value));
  EXPECT_TRUE(value.is_text);
  EXPECT_EQ(value.text, played);

  // Marked as ours, but a command of three arguments is not one this player writes.
  std::ofstream(Entry("zepcat")) << "[Desktop Entry]\nExec=/usr/bin/zephlet /home/u/cat x\n"
                                    "X-Zephlet-Player=true\n";
  ASSERT_TRUE(ReadAutostartEntry(folder_, "zepcat", "/usr/bin/zephlet", value));
  EXPECT_TRUE(value.exists);
  EXPECT_FALSE(value.is_text);
}

TEST_F(AutostartFile, ALongerLeftoverOfAnEarlierWriteLeavesNoJunk) {
  fs::create_directories(folder_);
  const std::string leftover(4096, 'J');
  std::ofstream(Entry("zepdog") + ".new") << leftover;
  // The 4096-byte leftover is longer than the new entry. The result must equal the fresh text
  // exactly, with no stale tail and no ".new" left.
  ASSERT_TRUE(WriteAutostartEntry(folder_, "zepdog", "/home/u/dog", "/home/u/dog"));
  EXPECT_EQ(Text(Entry("zepdog")), AutostartEntryText("Zephlet dog", {"/home/u/dog"}));
  EXPECT_FALSE(fs::exists(Entry("zepdog") + ".new"));
}

TEST_F(AutostartFile, TheCommandThatPlaysAFileWritesAnEntryForThatFile) {
  const std::string played = "/home/u/my walker.zephlet";
  // The run text names the program and then the quoted file. Only the file is kept, and the Exec
  // line is built again with the program in bare form.
  ASSERT_TRUE(WriteAutostartEntry(folder_, "zepmy walker.zephlet",
                                  "\"/usr/bin/zephlet\" \"" + played + "\"", "/usr/bin/zephlet"));
  EXPECT_EQ(ExecLineOf(Text(Entry("zepmy walker.zephlet"))),
            "Exec=/usr/bin/zephlet \"/home/u/my walker.zephlet\"");
  RunValue value;
  ASSERT_TRUE(ReadAutostartEntry(folder_, "zepmy walker.zephlet", "/usr/bin/zephlet", value));
  EXPECT_TRUE(value.is_text);
  EXPECT_EQ(value.text, played);
}

TEST_F(AutostartFile, RefusesWhatAnEntryCannotHold) {
  // Neither this byte string nor an empty run text is written, and no entry file appears.
  EXPECT_FALSE(WriteAutostartEntry(folder_, "zepdog", "/home/u/d\xe9j\xe0", "/usr/bin/zephlet"));
  EXPECT_FALSE(WriteAutostartEntry(folder_, "zepdog", "", "/usr/bin/zephlet"));
  EXPECT_FALSE(fs::exists(Entry("zepdog")));
}

}  // namespace
}  // namespace zephlet::gtk
