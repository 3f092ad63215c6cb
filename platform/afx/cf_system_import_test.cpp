// The binding of user32 and gdi32 at their first call, in a program of its own that links
// zorframe and no window library directly, as lumbra.exe does. ctest runs every test in a
// process of its own, so each one starts with neither DLL loaded.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_module_chain.h"
#include "platform/afx/cf_object.h"
#include "platform/afx/cf_string.h"
#include "platform/afx/cf_system_import.h"
#include "platform/afx/test_module/module_loader.h"

namespace {

bool IsLoaded(const char* lpszLibrary) { return GetModuleHandleA(lpszLibrary) != nullptr; }

// Where a function pointer leads, to compare with what GetProcAddress finds.
template <typename Fn>
const void* Address(Fn pfn) {
  return reinterpret_cast<const void*>(pfn);
}

const void* SystemFunction(const char* lpszLibrary, const char* lpszName) {
  return Address(GetProcAddress(GetModuleHandleA(lpszLibrary), lpszName));
}

TEST(SystemImport, WorkWithoutWindowsLoadsNeitherUser32NorGdi32) {
  ASSERT_FALSE(IsLoaded("user32.dll"));
  CfApp app("Imports");
  CfString strText;
  strText.Format("%d plug-ins", 2);
  TestModuleLoader module;
  ASSERT_NE(module.Handle(), nullptr) << module.Error();
  module.Join();
  ASSERT_NE(CfClassRecord::FromName("CTestRing"), nullptr);
  EXPECT_EQ(app.GetProfileString("Section", "Key", "fallback"), "fallback");
  module.Unload();
  EXPECT_FALSE(IsLoaded("user32.dll"));
  EXPECT_FALSE(IsLoaded("gdi32.dll"));
}

// This program's pointer to GetSystemMetrics, which its calls read (the compiler may keep a
// copy of it for a while, so the test reads the pointer itself).
extern "C" const void* volatile pGetSystemMetrics __asm__("__imp__GetSystemMetrics@4");

TEST(SystemImport, TheFirstCallLoadsTheLibraryAndSetsThePointerTheCallersRead) {
  ASSERT_FALSE(IsLoaded("user32.dll"));
  // Before the first call the pointer leads to the thunk.
  const void* pThunk = pGetSystemMetrics;
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  ASSERT_TRUE(IsLoaded("user32.dll"));
  EXPECT_NE(pThunk, SystemFunction("user32.dll", "GetSystemMetrics"));
  EXPECT_EQ(pGetSystemMetrics, SystemFunction("user32.dll", "GetSystemMetrics"));
  // A copy of the pointer kept from before still reaches the function.
  auto pfnKept = reinterpret_cast<int(WINAPI*)(int)>(const_cast<void*>(pThunk));
  EXPECT_EQ(pfnKept(SM_CYSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

TEST(SystemImport, ArgumentsAndResultsPassThroughUnchanged) {
  // Variadic (cdecl): the thunk leaves the caller's stack as it is.
  char szText[64];
  EXPECT_EQ(wsprintfA(szText, "%d-%s-%c", 42, "forty", 'x'), 10);
  EXPECT_STREQ(szText, "42-forty-x");
  // stdcall with a window procedure reached through a thunk of its own.
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "CfSystemImportTest";
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  HWND hWnd = CreateWindowExA(0, "CfSystemImportTest", "Bound late", WS_OVERLAPPEDWINDOW, 10, 20,
                              300, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(hWnd, nullptr);
  char szCaption[32] = "";
  EXPECT_EQ(GetWindowTextA(hWnd, szCaption, sizeof szCaption), 10);
  EXPECT_STREQ(szCaption, "Bound late");
  EXPECT_TRUE(DestroyWindow(hWnd));
}

TEST(SystemImport, Gdi32IsBoundOnItsOwnFirstCall) {
  ASSERT_FALSE(IsLoaded("gdi32.dll"));
  HDC hDC = CreateCompatibleDC(nullptr);
  ASSERT_NE(hDC, nullptr);
  EXPECT_TRUE(IsLoaded("gdi32.dll"));
  HBITMAP hBitmap = CreateCompatibleBitmap(hDC, 4, 4);
  ASSERT_NE(hBitmap, nullptr);
  HGDIOBJ hOld = SelectObject(hDC, hBitmap);
  EXPECT_NE(SetPixel(hDC, 2, 3, RGB(255, 255, 255)), static_cast<COLORREF>(-1));
  EXPECT_EQ(GetPixel(hDC, 2, 3), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(hDC, 1, 1), RGB(0, 0, 0));
  SelectObject(hDC, hOld);
  EXPECT_TRUE(DeleteObject(hBitmap));
  EXPECT_TRUE(DeleteDC(hDC));
}

TEST(SystemImport, BindingStoresTheFunctionWhereTheCallersLook) {
  FARPROC pfnPointer = nullptr;
  FARPROC pfnBound = CfSysBindImport(&pfnPointer, "kernel32.dll", "GetTickCount");
  EXPECT_EQ(Address(pfnBound), SystemFunction("kernel32.dll", "GetTickCount"));
  EXPECT_EQ(pfnPointer, pfnBound);
}

// The lookup of a system function at its first use: the DLL loaded when it is not yet (and
// kept), or, for the loaded-only lookup, found only when something else loaded it; nullptr for a
// function or a library that is not there, without ending the program.
TEST(SystemFunction, LoadsTheLibraryOnlyWhenAskedToAndAnswersNullptrForWhatIsNotThere) {
  using PlaySoundFn = BOOL(WINAPI*)(LPCSTR, HMODULE, DWORD);
  ASSERT_FALSE(IsLoaded("winmm.dll"));
  EXPECT_EQ(CfSysLoadedFunctionAs<PlaySoundFn>("winmm.dll", "PlaySoundA"), nullptr);
  EXPECT_FALSE(IsLoaded("winmm.dll"));

  PlaySoundFn pfnLoaded = CfSysFunctionAs<PlaySoundFn>("winmm.dll", "PlaySoundA");
  ASSERT_TRUE(IsLoaded("winmm.dll"));
  EXPECT_EQ(Address(pfnLoaded), SystemFunction("winmm.dll", "PlaySoundA"));
  EXPECT_EQ(CfSysLoadedFunctionAs<PlaySoundFn>("winmm.dll", "PlaySoundA"), pfnLoaded);

  const struct {
    const char* library;
    const char* name;
  } missing[] = {
      {"winmm.dll", "NoSuchFunction"},
      {"kernel32.dll", "NoSuchFunction"},
      {"nosuchlib.dll", "PlaySoundA"},
  };
  for (const auto& c : missing) {
    EXPECT_EQ(CfSysFunction(c.library, c.name), nullptr) << c.library << " " << c.name;
    EXPECT_EQ(CfSysLoadedFunctionAs<FARPROC>(c.library, c.name), nullptr) << c.library;
  }
  EXPECT_FALSE(IsLoaded("nosuchlib.dll"));
}

}  // namespace
