#include "host/lumbra/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct GoodCase {
  std::vector<std::string> args;
  LumbraMode mode;
  std::string project, object, pluginDir, profile;
  bool rebuild = false;
  std::string group{}, name{}, source{};
};

TEST(CommandLine, ModesAndOptionsInAnyOrder) {
  const GoodCase cases[] = {
      {{}, LumbraMode::Window, "", "", "", ""},
      {{"demo.lpj"}, LumbraMode::Window, "demo.lpj", "", "", ""},
      {{"/profile", "p.ini", "demo.lpj", "/plugin-dir", "C:\\plugs"}, LumbraMode::Window,
       "demo.lpj", "", "C:\\plugs", "p.ini"},
      {{"/plugins"}, LumbraMode::Plugins, "", "", "", ""},
      {{"/plugin-dir", "D", "/plugins", "/profile", "P"}, LumbraMode::Plugins, "", "", "D", "P"},
      {{"/properties", "demo.lpj", "Demo/Sounds"}, LumbraMode::Properties, "demo.lpj",
       "Demo/Sounds", "", ""},
      {{"demo.lpj", "/plugin-dir", "D", "Demo/Sounds", "/properties"}, LumbraMode::Properties,
       "demo.lpj", "Demo/Sounds", "D", ""},
      {{"/help"}, LumbraMode::Help, "", "", "", ""},
      {{"/rebuild", "demo.lpj", "/compile"}, LumbraMode::Compile, "demo.lpj", "", "", "", true},
      {{"/compile", "demo.lpj"}, LumbraMode::Compile, "demo.lpj", "", "", ""},
      {{"/preview", "demo.lpj", "Demo/A"}, LumbraMode::Preview, "demo.lpj", "Demo/A", "", ""},
      {{"/new-file", "demo.lpj", "Beeps", "New one", "new.bep"}, LumbraMode::NewFile,
       "demo.lpj", "", "", "", false, "Beeps", "New one", "new.bep"},
  };
  for (const GoodCase& c : cases) {
    LumbraCommandLine line;
    std::string error;
    ASSERT_TRUE(ParseLumbraCommandLine(c.args, &line, &error)) << error;
    EXPECT_EQ(line.mode, c.mode);
    EXPECT_EQ(line.project, c.project);
    EXPECT_EQ(line.object, c.object);
    EXPECT_EQ(line.pluginDir, c.pluginDir);
    EXPECT_EQ(line.profile, c.profile);
    EXPECT_EQ(line.rebuild, c.rebuild);
    EXPECT_EQ(line.group, c.group);
    EXPECT_EQ(line.name, c.name);
    EXPECT_EQ(line.source, c.source);
  }
}

TEST(CommandLine, BadUsageIsNamed) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"/compile"}, "/compile needs PROJECT"},
      {{"/compile", "a.lpj", "b.lpj"}, "/compile needs PROJECT"},
      {{"/rebuild", "a.lpj"}, "/rebuild goes with /compile"},
      {{"/preview", "a.lpj"}, "/preview needs PROJECT and OBJECT"},
      {{"/new-file", "a.lpj", "Beeps", "N"}, "/new-file needs PROJECT, GROUP, NAME and SOURCE"},
      {{"/bogus"}, "unknown option \"/bogus\""},
      {{"/plugin-dir"}, "/plugin-dir needs a value"},
      {{"/profile", ""}, "/profile needs a value"},
      {{"/profile", "a", "/profile", "b"}, "/profile is given twice"},
      {{"/plugins", "/help"}, "only one of /plugins, /properties, /compile, /new-file, /preview and /help may be given"},
      {{"/properties", "demo.lpj"}, "/properties needs PROJECT and OBJECT"},
      {{"/properties", "demo.lpj", "A", "B"}, "/properties needs PROJECT and OBJECT"},
      {{"a.lpj", "b.lpj"}, "unexpected argument \"b.lpj\""},
      {{"/plugins", "demo.lpj"}, "unexpected argument \"demo.lpj\""},
  };
  for (const auto& c : cases) {
    LumbraCommandLine line;
    std::string error;
    EXPECT_FALSE(ParseLumbraCommandLine(c.first, &line, &error)) << c.second;
    EXPECT_EQ(error, c.second);
  }
}

}  // namespace
