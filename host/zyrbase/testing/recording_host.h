// RecordingHost: a ZyrHost for the base library's tests. It keeps every message and status
// text, answers the project file and the compiling flag the test sets, and is installed for
// its lifetime (the host before it is installed again at the end).
#pragma once

#include <string>
#include <vector>

#include "host/zyrbase/zyr_functions.h"

class RecordingHost : public ZyrHost {
 public:
  RecordingHost() : m_pPrevious(ZyrGetHost()) { ZyrSetHost(this); }
  ~RecordingHost() override { ZyrSetHost(m_pPrevious); }

  void AppendMessage(const char* lpszText) override { m_messages += lpszText; }
  void SetStatusBarText(const char* lpszText) override { m_statusTexts.push_back(lpszText); }
  int IsCompiling() override { return m_nCompiling; }
  CfString ProjectFilename() override { return m_strProject; }
  CDOb* GetObjectFromID(int /*nID*/) override { return nullptr; }
  void* GetResource(int /*nID*/, size_t* pnSize) override {
    *pnSize = 0;
    return nullptr;
  }

  std::string m_messages;  // every appended text, in order
  std::vector<std::string> m_statusTexts;
  int m_nCompiling = 0;
  CfString m_strProject;

 private:
  ZyrHost* m_pPrevious;
};
