// CLumbraHost: what the base library's calls reach in this program (ZyrHost), installed for
// the life of the object. Messages go to the message window once it is attached, before that
// (and in the command-line modes) to a stream; the status bar text to the status bar when
// there is one.
#pragma once

#include <cstdio>
#include <string>

#include "host/zyrbase/zyr_functions.h"

class CMessageWindow;
class CProjectDocument;
class CStatusBar;

class CLumbraHost : public ZyrHost {
 public:
  // pOut takes the messages while no message window is attached.
  CLumbraHost(CProjectDocument& document, std::FILE* pOut);
  ~CLumbraHost() override;
  CLumbraHost(const CLumbraHost&) = delete;
  CLumbraHost& operator=(const CLumbraHost&) = delete;

  // The windows that show the messages and the status text from now on; nullptr: none.
  void Attach(CMessageWindow* pMessages, CStatusBar* pStatusBar);

  void AppendMessage(const char* lpszText) override;
  void SetStatusBarText(const char* lpszText) override;
  // 1 while a compile of the project runs (SetCompiling), 0 otherwise.
  int IsCompiling() override;
  void SetCompiling(bool bCompiling) { m_bCompiling = bCompiling; }
  CfString ProjectFilename() override;
  CDOb* GetObjectFromID(int nID) override;
  void* GetResource(int nID, size_t* pnSize) override;

 private:
  CProjectDocument& m_document;
  std::FILE* m_pOut;
  CMessageWindow* m_pMessages = nullptr;
  CStatusBar* m_pStatusBar = nullptr;
  ZyrHost* m_pPrevious;
  bool m_bCompiling = false;
};
