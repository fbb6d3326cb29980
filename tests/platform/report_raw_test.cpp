/*
 * Checks how a raw print command is built and run: a setting is split into arguments, the file
 * name is put in, and the command passes the file's bytes on unchanged. Joining arguments into one
 * Windows command line is checked apart from that.
 */
#include "platform/print_raw.h"
#include "support/files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vemo::platform {
namespace {

TEST(print_raw, command_setting_and_arguments) {
  EXPECT_EQ(raw_command_from_setting(""), (std::vector<std::string>{"lp", "-o", "raw"}));
  EXPECT_EQ(raw_command_from_setting(R"(lp -d "Dot Matrix" -o raw)"),
            (std::vector<std::string>{"lp", "-d", "Dot Matrix", "-o", "raw"}));
  // Without %f the file name goes last; with it, the name takes that place and is not added again.
  EXPECT_EQ(raw_print_arguments({"lp", "-o", "raw"}, "a b.prn"),
            (std::vector<std::string>{"lp", "-o", "raw", "a b.prn"}));
  EXPECT_EQ(raw_print_arguments({"cp", "%f", "/dev/lp0"}, "x.prn"),
            (std::vector<std::string>{"cp", "x.prn", "/dev/lp0"}));
}

TEST(print_raw, windows_command_line_quotes_by_the_runtime_rules) {
  struct quoting {
    std::vector<std::string> args;
    std::string line;
  };
  // Backslashes double only before a quote. `C:\my dir\` is quoted for its blank, so its last one
  // doubles, or it would escape the closing quote; `D:\out\` needs no quotes and stays as it is.
  const quoting cases[] = {
      {{"lp", "-o", "raw"}, "lp -o raw"},
      {{"lp", "a b.prn"}, R"(lp "a b.prn")"},
      {{"print", ""}, R"(print "")"},
      {{"print", "tab\there"}, "print \"tab\there\""},
      {{"say", R"("x")"}, R"(say "\"x\"")"},
      {{R"(C:\Program Files\lp.exe)", R"(D:\out\)"}, R"("C:\Program Files\lp.exe" D:\out\)"},
      {{"copy", R"(C:\my dir\)"}, R"(copy "C:\my dir\\")"},
      {{"copy", R"(a\"b)"}, R"(copy "a\\\"b")"},
      {{"copy", R"(a\\b c)"}, R"(copy "a\\b c")"},
  };
  for (const auto& c : cases) EXPECT_EQ(windows_command_line(c.args), c.line) << c.line;
}

TEST(print_raw, sends_the_bytes_unchanged_and_reports_failures) {
  const auto dir = vemo::testing::fresh_folder("vemo_raw");
  const auto src = (dir / "STKBAL.PRN").string();
  const auto out = (dir / "printer.out").string();
  const std::string bytes = "\x1bGBOLD\x1bH\x0f small \x12\r\n\f";
  vemo::testing::write_file(src, bytes);
  // The file name goes as one argument even with characters a shell would read.
  print_raw(src, {"cp", "%f", out});
  EXPECT_EQ(vemo::testing::file_bytes(out), bytes);

  // The source is absent, then the command cannot be started, then `false` runs but ends with a
  // failing status.
  EXPECT_THROW(print_raw((dir / "none.prn").string(), {"cp", "%f", out}), std::runtime_error);
  EXPECT_THROW(print_raw(src, {"/nonexistent/lp"}), std::runtime_error);
  EXPECT_THROW(print_raw(src, {"false"}), std::runtime_error);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vemo::platform
