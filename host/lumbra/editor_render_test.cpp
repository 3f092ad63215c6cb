// lumbra /render-palette run in this process over the fake type Tint's editor, and
// lumbra PROJECT /open OBJECT as far as the window's opening goes.
#include "host/lumbra/editor_render.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/lumbra/core/bmp_image.h"
#include "host/lumbra/lumbra_run.h"
#include "host/lumbra/testing/main_frame_fixture.h"
#include "platform/afx/cf_frame_wnd.h"
#include "platform/fs/win32_error.h"
#include "platform/testing/captured_stream.h"

namespace {

class RenderTest : public FakeTypesTest {
 protected:
  // Every test starts with tints/orange.tnt holding the colour FF8000 in the fixture's folder, and
  // the pictures are written to that folder too.
  RenderTest() { m_folder.Dir().Write("tints/orange.tnt", "FF8000"); }

  // lumbra /render-palette FILE OUT [/size WxH] in this process; its errors in m_err.
  int Render(const std::string& strFile, const std::string& strOutput, int nWidth = 0,
             int nHeight = 0) {
    LumbraCommandLine line;
    line.mode = LumbraMode::RenderPalette;
    line.file = strFile;
    line.output = strOutput;
    // A width of 0 leaves both fields as LumbraCommandLine sets them, which is how a call without
    // /size is tested. The height counts only together with a width.
    if (nWidth > 0) {
      line.width = nWidth;
      line.height = nHeight;
    }
    return RunInProcess(line);
  }

  // Reads a picture back by its path relative to the fixture's folder. A decoding error is
  // recorded without ending the test, so callers assert the size before they read pixels.
  lumbra::BmpImage ReadImage(const std::string& strRelative) {
    lumbra::BmpImage image;
    std::string strWhy;
    EXPECT_TRUE(lumbra::DecodeBmp(m_folder.Dir().ReadText(strRelative), &image, &strWhy))
        << strWhy;
    return image;
  }

};

TEST_F(RenderTest, ThePictureIsWhatTheViewPaintsAtTheGivenSize) {
  ASSERT_EQ(Render(m_folder.At("tints\\orange.tnt"), m_folder.At("orange.bmp"), 64, 48), 0)
      << m_err;
  EXPECT_EQ(m_err, "");
  lumbra::BmpImage image = ReadImage("orange.bmp");
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 48);
  // The white square at the top-left corner, the tint everywhere else.
  const struct {
    int x, y;
    uint32_t rgb;
  } pixels[] = {{0, 0, 0xFFFFFF}, {9, 9, 0xFFFFFF}, {10, 0, 0xFF8000}, {0, 10, 0xFF8000},
                {63, 47, 0xFF8000}, {63, 0, 0xFF8000}, {0, 47, 0xFF8000}};
  for (const auto& p : pixels) EXPECT_EQ(image.Rgb(p.x, p.y), p.rgb) << p.x << "," << p.y;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder.Dir().path())) {
    // rfind with start 0 gives 0 only for a name that begins with ".replace-", so the check fails
    // when the temporary file is left beside the finished picture.
    EXPECT_NE(entry.path().filename().string().rfind(".replace-", 0), 0u) << "a temporary file";
  }

  // This run has no size and writes over the picture of the first one, so it covers both the
  // default 800x700 and replacing an existing file.
  ASSERT_EQ(Render(m_folder.At("tints\\orange.tnt"), m_folder.At("orange.bmp")), 0) << m_err;
  image = ReadImage("orange.bmp");
  EXPECT_EQ(image.width, 800);
  EXPECT_EQ(image.height, 700);
  EXPECT_EQ(image.Rgb(799, 699), 0xFF8000u);
}

TEST_F(RenderTest, FailuresSayWhyAndLeaveTheOutputAsItWas) {
  // Six characters long like a colour, but not hexadecimal digits, so the file exists and fails
  // only while its editor loads it.
  m_folder.Dir().Write("tints/green.tnt", "GREEN!");
  m_folder.Dir().Write("old.bmp", "old");
  const std::string strGreen = m_folder.At("tints\\green.tnt");
  const std::string strMissing = m_folder.At("tints\\missing.tnt");
  const std::string strOther = m_folder.At("other.foo");
  const std::string strNoFolder = m_folder.At("nowhere\\x.bmp");
  const struct {
    std::string strFile, strOutput, strErr;
  } cases[] = {
      {strGreen, m_folder.At("old.bmp"),
       "lumbra: The tint is no colour\n"
       "lumbra: The file \"" + strGreen +
           "\" holds a value out of range. The document was not opened.\n"
       "lumbra: \"" + strGreen + "\" cannot be opened in its editor\n"},
      {strOther, m_folder.At("old.bmp"),
       "lumbra: no editor of the loaded plug-ins opens \"" + strOther + "\"\n"},
      {m_folder.At("tints\\orange.tnt"), strNoFolder,
       "lumbra: cannot write \"" + strNoFolder + "\": " +
           fs::Win32ErrorText(ERROR_PATH_NOT_FOUND) + "\n"},
  };
  // The first case expects three lines in order: the two message boxes of the failed opening, then
  // the command's own reason. old.bmp is read again after each case, so a refused run may not even
  // empty its output.
  for (const auto& c : cases) {
    EXPECT_EQ(Render(c.strFile, c.strOutput), 1) << c.strErr;
    EXPECT_EQ(m_err, c.strErr);
    EXPECT_EQ(m_folder.Dir().ReadText("old.bmp"), "old");
  }
  // The missing file stands apart from the table because only its closing line is compared;
  // whatever the editor says before it is left open.
  EXPECT_EQ(Render(strMissing, m_folder.At("old.bmp")), 1);
  EXPECT_NE(m_err.find("lumbra: \"" + strMissing + "\" cannot be opened in its editor\n"),
            std::string::npos)
      << m_err;
  EXPECT_TRUE(m_app.m_boxes.empty());  // every box became a line
}

using OpenTest = MainFrameFixture;

TEST_F(OpenTest, OpenNamesAnObjectThatTheWindowOpensInItsEditor) {
  // The source of the demo project's object Default, which has to exist before the window can open
  // it.
  m_folder.Dir().Write("tints/default.tnt", "FF8000");
  const std::string strProject = WriteProject("demo.lpj", Lines(DemoLines()));
  LumbraCommandLine line;
  line.project = strProject;
  line.open = true;
  // An object is named by its path from the root: the project, the group, then the file object.
  line.object = "Demo/Tints/Default";
  CapturedStream err;
  EXPECT_EQ(OpenInWindow(line, m_frame, m_document, err.stream()), 0);
  EXPECT_EQ(err.Text(), "");
  ASSERT_EQ(m_frame.Editors().Documents().size(), 1u);
  // The opened document must also be the active one, while the title checked next still names the
  // project and not the tint.
  EXPECT_EQ(m_frame.GetActiveFrame()->GetActiveDocument(), m_frame.Editors().Documents()[0]);
  EXPECT_EQ(WindowText(m_frame.m_hWnd), "Lumbra - demo.lpj");

  // Both refusals run with the project already open: the first path leads nowhere, the second ends
  // at a group, which has no editor to open.
  const std::pair<std::string, std::string> refusals[] = {
      {"Demo/Tints/Nothing", "lumbra: no object \"Demo/Tints/Nothing\" in " + strProject + "\n"},
      {"Demo/Tints", "lumbra: \"Demo/Tints\" is not a file\n"},
  };
  for (const auto& c : refusals) {
    line.object = c.first;
    CapturedStream refused;
    EXPECT_EQ(OpenInWindow(line, m_frame, m_document, refused.stream()), 1);
    EXPECT_EQ(refused.Text(), c.second);
  }
  EXPECT_TRUE(m_app.m_boxes.empty());
}

}  // namespace
