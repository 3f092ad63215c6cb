// RecordingApp: an application object for tests. Every message box of the library comes to
// it instead of the screen: it keeps the text and type and answers with the button the test
// chose (IDOK unless set otherwise).
#pragma once

#include <string>
#include <vector>

#include "platform/afx/cf_app.h"

class RecordingApp : public CfApp {
 public:
  struct Box {
    std::string text;
    UINT nType;
  };

  RecordingApp() : CfApp("Recording") {}

  int DoMessageBox(const char* lpszText, UINT nType) override {
    m_boxes.push_back({lpszText, nType});
    return m_nAnswer;
  }

  // The texts of the message boxes so far, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Box& box : m_boxes) texts.push_back(box.text);
    return texts;
  }

  std::vector<Box> m_boxes;
  int m_nAnswer = IDOK;
};
