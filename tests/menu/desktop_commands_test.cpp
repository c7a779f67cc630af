// The desktop commands' own rules: the address "Email author" hands over, and the file
// name and destination of "Save to desktop" by the system's path separators.
#include "menu/desktop_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless/headless_platform.h"

namespace zephlet {
namespace {

TEST(DesktopCommandsTest, EmailAuthorHandsOverTheAddressOnly) {
  const struct {
    std::string email;
    std::string opened;
  } cases[] = {
      {"me@example.org", "mailto:me@example.org"},
      {"first.last+tag@sub.example.org", "mailto:first.last+tag@sub.example.org"},
      {"o'brien!$*_~-@example.org", "mailto:o'brien!$*_~-@example.org"},
      // Nothing from the first "?" or "#" on: no fields of the message.
      {"a@example.org?attach=/etc/passwd&body=x", "mailto:a@example.org"},
      {"a@example.org#?attach=/etc/passwd", "mailto:a@example.org"},
      {"a@example.org?cc=b@example.org#x", "mailto:a@example.org"},
      {"?attach=/etc/passwd", "mailto:"},
      {"", "mailto:"},
      // What cannot stand in an address is escaped, so no field or second recipient
      // can come of it and no quote can end the handler's argument.
      {"a b@example.org", "mailto:a%20b@example.org"},
      {"\"a\"@example.org", "mailto:%22a%22@example.org"},
      {"a@example.org&body=x", "mailto:a@example.org%26body%3Dx"},
      {"a@example.org,b@example.org", "mailto:a@example.org%2Cb@example.org"},
      {"a%3Fattach=x@example.org", "mailto:a%253Fattach%3Dx@example.org"},
      {"a@example.org\r\nBcc: b@example.org", "mailto:a@example.org%0D%0ABcc%3A%20b@example.org"},
      {std::string("a\0b@x", 5), "mailto:a%00b@x"},
      {"\x7f\x1f@x", "mailto:%7F%1F@x"},
      {"j\xc3\xbcrgen@example.org", "mailto:j%C3%BCrgen@example.org"},
      {"\xff@x", "mailto:%FF@x"},
      {"<a@x>;(c)[d]\\/:`{|}^", "mailto:%3Ca@x%3E%3B%28c%29%5Bd%5D%5C%2F%3A%60%7B%7C%7D%5E"},
  };
  for (const auto& c : cases) EXPECT_EQ(MailToAddress(c.email), c.opened) << c.email;

  headless::HeadlessPlatform platform;
  DesktopCommands(platform).EmailAuthor("a@example.org?attach=/etc/passwd&body=x");
  EXPECT_EQ(platform.shell_opened, (std::vector<std::string>{"mailto:a@example.org"}));
}

TEST(DesktopCommandsTest, FileNameOfSplitsAtTheSystemsSeparatorsOnly) {
  EXPECT_EQ(FileNameOf("C:\\pets\\dog.exe", "\\/"), "dog.exe");
  EXPECT_EQ(FileNameOf("C:/pets\\dog.exe", "\\/"), "dog.exe");
  EXPECT_EQ(FileNameOf("/home/u/we\\ird.exe", "\\/"), "ird.exe");
  EXPECT_EQ(FileNameOf("/home/u/we\\ird.exe", "/"), "we\\ird.exe");
  EXPECT_EQ(FileNameOf("dog", "/"), "dog");
  EXPECT_EQ(FileNameOf("/home/u/", "/"), "");
}

TEST(DesktopCommandsTest, SaveToDesktopJoinsWithTheSystemsSeparator) {
  headless::HeadlessPlatform platform;
  const std::filesystem::path source =
      std::filesystem::path(platform.TempDirectory()) / "we\\ird.exe";
  std::ofstream(source) << "weird";
  platform.path_separators = "/";  // a Linux desktop: the backslash is part of the name
  DesktopCommands(platform).SaveToDesktop(source.string());
  ASSERT_EQ(platform.shell_copies.size(), 1u);
  EXPECT_EQ(platform.shell_copies[0].to, platform.desktop_folder + "/we\\ird.exe");

  platform.path_separators = "\\/";  // Windows: both separate folders
  DesktopCommands(platform).SaveToDesktop("C:\\pets\\dog.exe");
  ASSERT_EQ(platform.shell_copies.size(), 2u);
  EXPECT_EQ(platform.shell_copies[1].to, platform.desktop_folder + "\\dog.exe");
}

}  // namespace
}  // namespace zephlet
