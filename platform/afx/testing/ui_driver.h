// Test helpers that drive windows of this thread as a user would: find controls by ID, read
// and set their texts, press buttons, and dispatch messages until something has happened.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Dispatches this thread's messages (waiting for them, without sleeping) until done()
// answers true or nTimeoutMs milliseconds have passed. Returns done()'s last answer. A message
// that preTranslate (when given) answers true for is not dispatched, as a message loop does
// with the messages its PreTranslateMessage took.
bool PumpMessagesUntil(const std::function<bool()>& done, DWORD nTimeoutMs = 10000,
                       const std::function<bool(MSG*)>& preTranslate = nullptr);

// The window below hRoot whose control ID is nID: a child of hRoot if there is one, else the
// first descendant (depth first); nullptr when there is none.
HWND FindControl(HWND hRoot, int nID);

// The text and the window class name of a window; "" for nullptr.
std::string WindowText(HWND hWnd);
std::string WindowClass(HWND hWnd);

// The text of control nID below hRoot; "" when there is none.
std::string ControlText(HWND hRoot, int nID);

// Sets the text of control nID below hRoot. Returns false when there is no such control.
bool SetControlText(HWND hRoot, int nID, const std::string& text);

// Clicks button nID below hRoot: BN_CLICKED from the button to its parent, as a mouse click
// sends it. Returns false when there is no such control.
bool ClickButton(HWND hRoot, int nID);

// The titles of a property sheet's tabs, in order.
std::vector<std::string> SheetTabTitles(HWND hSheet);

// Types path into the file-name field of the system's file dialog hFileDialog. Returns false
// when the dialog has no such field.
bool TypeFileName(HWND hFileDialog, const std::string& path);
