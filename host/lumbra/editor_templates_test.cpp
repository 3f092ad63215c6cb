// The editors' templates built from the registrations, with the fake type Smudge registered
// as well or as badly as each case asks.
#include "host/lumbra/editor_templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lumbra/testing/plugin_folder.h"
#include "platform/afx/cf_multi_doc_template.h"
#include "platform/afx/testing/recording_app.h"

namespace {

using Texts = std::vector<std::string>;

TEST(EditorTemplates, EachBrokenRegistrationIsNamedAndItsTypeHasNoEditor) {
  // Declared outside the loop, so the application is still there when each round's editors take
  // their templates back.
  RecordingApp app;
  PluginFolder folder({"Smudge.zyr", "Tint.zyr"});
  const struct {
    const char* lpszFault;
    std::string strProblem;  // "" for none
  } cases[] = {
      {"", ""},
      {"no-doc", "Smudge.zyr: DocTemplateID 779 comes without DocClass"},
      {"doc-fixed", "Smudge.zyr: DocClass CSmudgeFixedDoc cannot be created by its record"},
      {"frame", "Smudge.zyr: FrameClass CfFrameWnd does not derive from CfMDIChildWnd"},
      {"view", "Smudge.zyr: ViewClass CSmudgeNoView does not derive from CfView"},
      {"no-menu", "Smudge.zyr: no menu 780 in the plug-in"},
      {"no-string", "Smudge.zyr: no string 781 in the plug-in"},
  };
  for (const auto& c : cases) {
    // Set before LoadFolder, so that Smudge registers itself with this round's fault.
    SetEnvironmentVariableA("SMUDGE_FAULT", c.lpszFault);
    CPluginLoader loader;
    loader.LoadFolder(folder.Plugins().c_str());
    // The faults concern the editor alone: the plug-in itself must still load without a problem.
    ASSERT_TRUE(loader.Problems().empty()) << loader.Problems()[0];
    // Declared after the loader and so destroyed before it, as the entries point into the loader's
    // records.
    CEditorTemplates editors;
    editors.Build(loader);
    EXPECT_EQ(editors.Problems(), c.strProblem.empty() ? Texts{} : Texts{c.strProblem});
    const CfMultiDocTemplate* pSmudge = editors.Find(&loader.FindType("Smudge")->info);
    EXPECT_EQ(pSmudge != nullptr, c.strProblem.empty()) << c.lpszFault;
    // The upper-case extension must lead to the same template as Find, or to nullptr where the
    // registration is broken.
    EXPECT_EQ(editors.FindForFile("C:\\x\\a.SMU"), pSmudge);
    // Smudge and Tint make 2; with Smudge broken only Tint's template is left, so one bad type
    // does not cost another its editor.
    EXPECT_EQ(app.GetDocTemplateCount(), c.strProblem.empty() ? 2 : 1);
    ASSERT_NE(editors.Find(&loader.FindType("Tint")->info), nullptr);
    EXPECT_EQ(editors.FindForFile("a.smu.tnt"), editors.Find(&loader.FindType("Tint")->info));
    EXPECT_EQ(editors.FindForFile("C:\\x.tnt\\a"), nullptr);
    // Built again, nothing is added.
    editors.Build(loader);
    EXPECT_EQ(app.GetDocTemplateCount(), c.strProblem.empty() ? 2 : 1);
  }
  // Removes the variable from the process, so that tests run later load Smudge without a fault.
  SetEnvironmentVariableA("SMUDGE_FAULT", nullptr);
  EXPECT_EQ(app.GetDocTemplateCount(), 0);  // each set of editors took its templates back
  EXPECT_TRUE(app.m_boxes.empty());
}

}  // namespace
