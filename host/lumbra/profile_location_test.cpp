/*
 * Checks the default profile path against the shell's own answer for the application-data folder,
 * which must be obtained and non-empty first.
 */
#include "host/lumbra/profile_location.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <string>

namespace {

TEST(DefaultProfilePath, IsInTheFolderTheShellNamesForApplicationData) {
  char szFolder[MAX_PATH] = "";
  ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, szFolder), S_OK);
  ASSERT_NE(szFolder[0], '\0');
  EXPECT_EQ(DefaultProfilePath(), std::string(szFolder) + "\\Lumbra.ini");
}

}  // namespace
