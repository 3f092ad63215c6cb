// lumbra.exe with the plug-ins of the build beside it (ToneBoard and HueBoard): the palette
// editor's view rendered by /render-palette, each square in its colour at its place, and
// the refusals of PROJECT /open OBJECT.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lumbra/core/bmp_image.h"
#include "host/lumbra/testing/plugin_folder.h"
#include "platform/fs/win32_error.h"
#include "plugins/hueboard/core/palette_grid.h"
#include "platform/testing/temp_dir.h"

namespace {

// The colour of entry i of the test palette.
uint32_t ColorOf(int i) {
  return (static_cast<uint32_t>(i) << 16) | (static_cast<uint32_t>(255 - i) << 8) |
         static_cast<uint32_t>((i * 7) & 255);
}

// A palette file of the current layout: "CMAP", version 1, reserved 0, count, the entries.
std::string PaletteFile(int nCount) {
  std::string bytes = "CMAP";
  const uint32_t header[] = {1, static_cast<uint32_t>(nCount)};
  for (uint32_t value : header) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  }
  for (int i = 0; i < nCount && i < 256; ++i) {
    const uint32_t rgb = ColorOf(i);
    bytes += {static_cast<char>(rgb >> 16), static_cast<char>((rgb >> 8) & 0xFF),
              static_cast<char>(rgb & 0xFF), '\0'};
  }
  return bytes;
}

class HueBoardRenderTest : public ::testing::Test {
 protected:
  // lumbra /render-palette FILE OUT ARGS... with the plug-ins beside lumbra.exe.
  RunResult Render(const std::string& strFile, const std::string& strOutput,
                   std::vector<std::string> args = {}) {
    args.insert(args.begin(), {LUMBRA_PATH, "/render-palette", strFile, strOutput, "/profile",
                               m_dir.At("Lumbra.ini")});
    return RunProgram(LUMBRA_PATH, args, m_dir.Dir().path());
  }

  lumbra::BmpImage Read(const std::string& strRelative) {
    lumbra::BmpImage image;
    std::string strWhy;
    EXPECT_TRUE(lumbra::DecodeBmp(m_dir.Dir().ReadText(strRelative), &image, &strWhy)) << strWhy;
    return image;
  }

  void SetUp() override {
    if (GetFileAttributesA((FolderOfThisProgram() + "\\plugins\\HueBoard.zyr").c_str()) ==
        INVALID_FILE_ATTRIBUTES) {
      GTEST_SKIP() << "no HueBoard.zyr in plugins beside lumbra.exe";
    }
  }

  PluginFolder m_dir;
};

TEST_F(HueBoardRenderTest, EverySquareShowsItsColourAtItsPlaceInTheGrid) {
  m_dir.Dir().Write("grad.pal", PaletteFile(256));
  for (const auto& size : std::vector<std::pair<int, int>>{{800, 700}, {803, 600}}) {
    std::vector<std::string> args;
    if (size.first != 800) args = {"/size", std::to_string(size.first) + "x600"};
    RunResult run = Render(m_dir.At("grad.pal"), m_dir.At("grad.bmp"), args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    lumbra::BmpImage image = Read("grad.bmp");
    ASSERT_EQ(image.width, size.first);
    ASSERT_EQ(image.height, size.second);
    // The scene origin, centre of the grid, lies in the middle of the client area.
    const int nOriginX = size.first / 2;
    const int nOriginY = size.second / 2;
    int nWrong = 0;
    for (int i = 0; i < 256; ++i) {
      const hueboard::Rect square = hueboard::GridSquareRect(i);
      const int x = nOriginX + (square.left + square.right) / 2;
      const int y = nOriginY + (square.top + square.bottom) / 2;
      if (image.Rgb(x, y) != ColorOf(i) && ++nWrong <= 5) {
        ADD_FAILURE() << "square " << i << " at " << x << "," << y << " shows " << std::hex
                      << image.Rgb(x, y);
      }
    }
    EXPECT_EQ(nWrong, 0);
  }
}

TEST_F(HueBoardRenderTest, AnInvalidPaletteIsRefusedWithTheEditorsMessage) {
  m_dir.Dir().Write("empty.pal", PaletteFile(0));
  RunResult run = Render(m_dir.At("empty.pal"), m_dir.At("empty.bmp"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.find("lumbra: The palette has an invalid color format\n"), 0u) << run.err;
  EXPECT_NE(run.err.find("lumbra: \"" + m_dir.At("empty.pal") +
                         "\" cannot be opened in its editor\n"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(m_dir.Dir().Exists("empty.bmp"));
  RunResult bad = Render(m_dir.At("empty.pal"), m_dir.At("empty.bmp"), {"/size", "0x5"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err.find("lumbra: /size takes WxH, two numbers from 1 to 4096: \"0x5\"\n"), 0u);
}

TEST_F(HueBoardRenderTest, OpenOfWhatCannotBeOpenedEndsWithStatus1AndTheReason) {
  m_dir.Dir().Write("demo.lpj",
                    "Lumbra project\r\nVersion 24\r\nOutput \"build\"\r\nRoot \"Demo\"\r\n"
                    "  Group Palette \"Palettes\" ID=2000\r\n"
                    "    File Palette \"Broken\" ID=2001 Source=\"broken.pal\"\r\n");
  const std::string strProject = m_dir.At("demo.lpj");
  const std::pair<std::string, std::string> cases[] = {
      {"Demo/Palettes/Grad", "lumbra: no object \"Demo/Palettes/Grad\" in " + strProject + "\n"},
      {"Demo/Palettes", "lumbra: \"Demo/Palettes\" is not a file\n"},
  };
  for (const auto& c : cases) {
    RunResult run = RunProgram(LUMBRA_PATH,
                               {LUMBRA_PATH, strProject, "/open", c.first, "/profile",
                                m_dir.At("Lumbra.ini")},
                               m_dir.Dir().path());
    EXPECT_EQ(run.status, 1) << c.first;
    EXPECT_EQ(run.err, c.second);
  }
}

// A command-line mode has no user to answer a message box: the plug-in's boxes become lines
// "lumbra: TEXT" on standard error, and the mode ends as it would after OK.
TEST_F(HueBoardRenderTest, MessageBoxesOfACommandLineModeAreLinesOnStandardError) {
  m_dir.Dir().Write("demo.lpj",
                    "Lumbra project\r\nVersion 24\r\nOutput \"build\"\r\nRoot \"Demo\"\r\n"
                    "  Group Palette \"Palettes\" ID=2000\r\n"
                    "    File Palette \"Broken\" ID=2001 Source=\"broken.pal\"\r\n");
  m_dir.Dir().Write("broken.pal", PaletteFile(16).substr(0, 20));  // cut inside its entries
  const std::string strProject = m_dir.At("demo.lpj");
  const std::string strProfile = m_dir.At("Lumbra.ini");

  RunResult open = RunProgram(
      LUMBRA_PATH, {LUMBRA_PATH, strProject, "/open", "Demo/Palettes/Broken", "/profile", strProfile},
      m_dir.Dir().path());
  EXPECT_EQ(open.status, 1);
  EXPECT_EQ(open.err.rfind("lumbra: ", 0), 0u) << open.err;
  EXPECT_NE(open.err.find("\nlumbra: \"Demo/Palettes/Broken\" cannot be opened in its editor\n"),
            std::string::npos)
      << open.err;

  // The new palette's folder is not there: the plug-in cannot make it.
  RunResult add = RunProgram(LUMBRA_PATH,
                             {LUMBRA_PATH, "/new-file", strProject, "Palettes", "Far",
                              "missing\\far.pal", "/profile", strProfile},
                             m_dir.Dir().path());
  EXPECT_EQ(add.status, 1);
  EXPECT_EQ(add.err.rfind("lumbra: The file cannot be opened: " +
                              fs::Win32ErrorText(ERROR_PATH_NOT_FOUND) + "\n",
                          0),
            0u)
      << add.err;
  EXPECT_NE(add.err.find(
                "\nlumbra: the new source file \"missing\\far.pal\" of \"Far\" cannot be made\n"),
            std::string::npos)
      << add.err;
  EXPECT_FALSE(m_dir.Dir().Exists("missing"));
}

}  // namespace
