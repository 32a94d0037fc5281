// --help and --version, and that every other argument is left alone.

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct OptionCase {
  const char* name;
  std::vector<const char*> args;  // after the program's name
  std::optional<int> status;
  const char* starts_with;  // what stdout begins with, when anything is written
};

class InfoOptions : public ::testing::TestWithParam<OptionCase> {};

TEST_P(InfoOptions, PrintOrLeaveAlone) {
  const OptionCase& c = GetParam();
  std::vector<const char*> argv{"tellumbra"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(HandleInfoOptions(static_cast<int>(argv.size()), argv.data(), out), c.status);
  std::rewind(out);
  std::string written;
  for (int ch; (ch = std::fgetc(out)) != EOF;) written += static_cast<char>(ch);
  std::fclose(out);
  EXPECT_EQ(written.rfind(c.starts_with, 0), 0u) << written;
  if (!c.status) {
    EXPECT_EQ(written, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Args, InfoOptions,
    ::testing::Values(OptionCase{"None", {}, std::nullopt, ""},
                      OptionCase{"Help", {"--help"}, 0, "Usage: tellumbra [OPTION]...\n"},
                      OptionCase{"Version", {"--version"}, 0, "tellumbra (Tellumbra) "},
                      OptionCase{"FirstWins", {"-x", "--version", "--help"}, 0, "tellumbra (Tellumbra) "},
                      OptionCase{"OthersIgnored", {"-help", "--helpme", "-geometry", "1x1"}, std::nullopt, ""},
                      OptionCase{"AfterDoubleDash", {"--", "--help"}, std::nullopt, ""}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(InfoOptionsOutput, AFullStdoutIsAFailure) {
  std::FILE* full = std::fopen("/dev/full", "w");
  if (!full) GTEST_SKIP() << "no /dev/full";
  const char* argv[] = {"tellumbra", "--help"};
  EXPECT_EQ(HandleInfoOptions(2, argv, full), 1);
  std::fclose(full);
}

}  // namespace
