// A fixture with both real plug-ins loaded and registered, ToneBoard first (so that its
// resources are found first wherever the chain is searched), an application object with a
// fresh profile, and a host that keeps the messages.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/afx/cf_object.h"
#include "plugins/common/testing/loaded_plugin.h"
#include "plugins/common/testing/plugin_cases.h"

// A new object of the class named so, made by its record as the host makes it; nullptr
// (after a failure) when the class is not found or not creatable.
template <typename T>
std::unique_ptr<T> NewObject(const char* lpszClass) {
  CfObject* pObject = CfClassRecord::CreateObject(lpszClass);
  EXPECT_NE(pObject, nullptr) << lpszClass;
  return std::unique_ptr<T>(static_cast<T*>(pObject));
}

class PluginsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(m_toneBoard.Handle(), nullptr) << m_toneBoard.Error();
    ASSERT_NE(m_hueBoard.Handle(), nullptr) << m_hueBoard.Error();
  }

  LoadedPlugin m_toneBoard{kToneBoard.lpszFile};
  LoadedPlugin m_hueBoard{kHueBoard.lpszFile};
  ProfileApp m_app;
  RecordingHost m_host;
};

// The same, once for each plug-in.
class EachPluginTest : public PluginsTest, public ::testing::WithParamInterface<PluginCase> {};
