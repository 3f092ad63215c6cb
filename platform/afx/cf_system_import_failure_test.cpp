// A system function that cannot be bound, in the library's own test program (the binding's
// other tests run in zorframe_import_test, which must start without user32): the program ends
// with the system's fatal message, which a user can read, instead of calling nowhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/afx/cf_system_import.h"
#include "platform/afx/testing/dialog_script.h"
#include "platform/afx/testing/ui_driver.h"

namespace {

// In a process of its own: the box is answered, its text written to the error stream (which
// the death test reads), and the binding never returns.
void BindAndAnswerTheBox(const char* lpszLibrary, const char* lpszName) {
  DialogScript box;
  box.WithCaption("Error")
      .Do([](HWND hBox) {
        std::fprintf(stderr, "[%s]\n", ControlText(hBox, 0xFFFF).c_str());
        std::fflush(stderr);
      })
      .Click(IDOK)
      .Arm();
  FARPROC pfnPointer = nullptr;
  CfSysBindImport(&pfnPointer, lpszLibrary, lpszName);
  std::fprintf(stderr, "[returned]\n");
}

TEST(SystemImportDeathTest, AMissingFunctionOrLibraryEndsTheProgramWithAMessageNamingIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(BindAndAnswerTheBox("user32.dll", "NoSuchFunction"), [](int) { return true; },
              "\\[The system's user32.dll has no function NoSuchFunction.\\]");
  EXPECT_EXIT(BindAndAnswerTheBox("nosuchlib.dll", "GetMessageA"), [](int) { return true; },
              "\\[The system's nosuchlib.dll cannot be loaded, for GetMessageA.\\]");
}

}  // namespace
