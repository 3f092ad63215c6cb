/*
 * Runs armed scripts against the dialogs of their thread. The CBT hook sees a dialog activated and
 * posts kConsider to a message-only window; Consider gives the dialog to the first unmatched
 * script that fits and posts kRunStep, and each step posts the next. The dialog's own modal loop
 * dispatches these posts, which is how steps run while the caller is blocked in the call that
 * shows the dialog. The list of scripts, the window and the hook are statics without a lock, so
 * scripts must be armed and destroyed on one thread.
 */
#include "platform/afx/testing/dialog_script.h"

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>

#include "platform/afx/testing/ui_driver.h"

namespace {

constexpr UINT kConsider = WM_APP + 0x29f;  // wParam: a dialog that was activated
constexpr UINT kRunStep = WM_APP + 0x2a0;   // lParam: the script whose next step runs
constexpr UINT kWatchdogMs = 20000;

}  // namespace

// The hook and the message-only window that run the steps of every armed script.
struct DialogScriptHook {
  // The list does not own the scripts; the destructor of each takes it out. When several match a
  // dialog, the one armed first gets it.
  static std::vector<DialogScript*>& Armed() {
    static std::vector<DialogScript*> armed;
    return armed;
  }
  // Compares the pointer without reading through it, so a message or timer that outlived its
  // script can be checked here first.
  static bool IsArmed(DialogScript* pScript) {
    auto& armed = Armed();
    return std::find(armed.begin(), armed.end(), pScript) != armed.end();
  }

  // Created at the first call and kept from then on. It belongs to the thread of that call, whose
  // message loops must dispatch its posts and timers.
  static HWND Runner() {
    static HWND hRunner = nullptr;
    if (hRunner == nullptr) {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = &RunnerProc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "ZorDialogScriptRunner";
      RegisterClassA(&wc);
      hRunner = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                wc.hInstance, nullptr);
    }
    return hRunner;
  }

  static HHOOK& Hook() {
    static HHOOK hHook = nullptr;
    return hHook;
  }

  static void Arm(DialogScript* pScript) {
    if (!IsArmed(pScript)) Armed().push_back(pScript);
    Runner();
    if (Hook() == nullptr) {
      // No module is given because the hook is limited to this thread and its procedure lies in
      // this process.
      Hook() = SetWindowsHookExA(WH_CBT, &CbtProc, nullptr, GetCurrentThreadId());
    }
  }

  static void Disarm(DialogScript* pScript) {
    auto& armed = Armed();
    armed.erase(std::remove(armed.begin(), armed.end(), pScript), armed.end());
    // The timer's ID is the script's address. A script that was never armed or never matched has
    // no timer, and the call then changes nothing.
    KillTimer(Runner(), reinterpret_cast<UINT_PTR>(pScript));
    if (armed.empty() && Hook() != nullptr) {
      UnhookWindowsHookEx(Hook());
      Hook() = nullptr;
    }
  }

  // A dialog is judged once its initialisation is over (its caption, say, may be set only
  // after it was first activated): from a message posted at its activation.
  static void OnActivate(HWND hWnd) {
    if (WindowClass(hWnd) == "#32770") {
      PostMessageA(Runner(), kConsider, reinterpret_cast<WPARAM>(hWnd), 0);
    }
  }

  static void Consider(HWND hWnd) {
    // The dialog may have closed between the post and its dispatch.
    if (!IsWindow(hWnd)) return;
    auto& armed = Armed();
    for (DialogScript* pScript : armed) {
      if (pScript->m_hDialog == hWnd) return;  // activated again, e.g. after a message box
    }
    for (DialogScript* pScript : armed) {
      // A script takes one dialog in its life. With two scripts armed for the same caption, the
      // first dialog goes to the first script and the next dialog to the second.
      if (pScript->m_bMatchedOnce || !pScript->Matches(hWnd)) continue;
      pScript->m_hDialog = hWnd;
      pScript->m_bMatchedOnce = true;
      pScript->m_caption = WindowText(hWnd);
      PostMessageA(Runner(), kRunStep, 0, reinterpret_cast<LPARAM>(pScript));
      // The watchdog starts even for a script without steps, since nobody else would close its
      // dialog. Using the address as ID gives each script a timer of its own on the shared window.
      SetTimer(Runner(), reinterpret_cast<UINT_PTR>(pScript), kWatchdogMs, nullptr);
      return;
    }
  }

  // Cancels the dialogs of this thread (the script's and any modal one above it) once a
  // second until the script's dialog is gone.
  static void OnWatchdog(DialogScript* pScript) {
    // The order matters: only a script still in the list may be read for its m_hDialog.
    if (!IsArmed(pScript) || !IsWindow(pScript->m_hDialog)) {
      KillTimer(Runner(), reinterpret_cast<UINT_PTR>(pScript));
      return;
    }
    if (!pScript->m_bWatchdogFired) {
      pScript->m_bWatchdogFired = true;
      pScript->Note("the dialog \"" + pScript->m_caption +
                    "\" was still open 20 s after it appeared: the watchdog cancelled it");
      // The same ID replaces the 20000 ms timer by one of 1000 ms. The flag keeps later ticks from
      // adding the note again.
      SetTimer(Runner(), reinterpret_cast<UINT_PTR>(pScript), 1000, nullptr);
    }
    EnumThreadWindows(GetCurrentThreadId(), &CancelDialog, 0);
  }

  static BOOL CALLBACK CancelDialog(HWND hWnd, LPARAM /*lParam*/) {
    if (IsWindowVisible(hWnd) && WindowClass(hWnd) == "#32770") {
      // Posted, so that each dialog handles it in its own modal loop and the enumeration does not
      // wait for it.
      PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    }
    return TRUE;
  }

  static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam) {
    if (nCode == HCBT_ACTIVATE) OnActivate(reinterpret_cast<HWND>(wParam));
    // The result is passed on because a nonzero answer to HCBT_ACTIVATE would prevent the
    // activation.
    return CallNextHookEx(Hook(), nCode, wParam, lParam);
  }

  static LRESULT CALLBACK RunnerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kConsider) {
      Consider(reinterpret_cast<HWND>(wParam));
      return 0;
    }
    if (message == kRunStep) {
      DialogScript* pScript = reinterpret_cast<DialogScript*>(lParam);
      // The script may have been destroyed after the message was posted.
      if (IsArmed(pScript)) pScript->RunNextStep();
      return 0;
    }
    if (message == WM_TIMER) {
      DialogScript* pScript = reinterpret_cast<DialogScript*>(wParam);
      OnWatchdog(pScript);
      return 0;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
  }
};

DialogScript::DialogScript() = default;

DialogScript::~DialogScript() { DialogScriptHook::Disarm(this); }

DialogScript& DialogScript::WithCaption(const std::string& caption) {
  m_wantedCaption = caption;
  return *this;
}

DialogScript& DialogScript::WithControl(int nID) {
  m_wantedControls.push_back(nID);
  return *this;
}

DialogScript& DialogScript::SetText(int nID, const std::string& text) {
  // The text is captured by value, as the step runs after the caller's string may be gone. A
  // missing control is noted and the later steps still run, but Finished() then stays false.
  return Do([this, nID, text](HWND hDialog) {
    if (!SetControlText(hDialog, nID, text)) Note("no control " + std::to_string(nID));
  });
}

DialogScript& DialogScript::Click(int nID) {
  return Do([this, nID](HWND hDialog) {
    if (!ClickButton(hDialog, nID)) Note("no button " + std::to_string(nID));
  });
}

DialogScript& DialogScript::PressSheetButton(int nButton) {
  return Do([nButton](HWND hDialog) {
    SendMessageA(hDialog, PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
  });
}

DialogScript& DialogScript::Do(Step step) {
  m_steps.push_back(std::move(step));
  return *this;
}

void DialogScript::Arm() { DialogScriptHook::Arm(this); }

std::string DialogScript::Problems() const {
  std::string text;
  for (const std::string& problem : m_problems) text += problem + "\n";
  if (!m_bMatchedOnce) text += "no dialog matched\n";
  return text;
}

bool DialogScript::Matches(HWND hDialog) const {
  if (!m_wantedCaption.empty() && WindowText(hDialog) != m_wantedCaption) return false;
  for (int nID : m_wantedControls) {
    if (FindControl(hDialog, nID) == nullptr) return false;
  }
  return true;
}

void DialogScript::RunNextStep() {
  // Matching posts kRunStep even when the script has no steps.
  if (m_nNextStep >= m_steps.size()) return;
  if (!IsWindow(m_hDialog)) {
    // m_nNextStep counts from 0: with 2 of 3 steps done it is 2, and the note says "before step 3
    // of 3".
    Note("the dialog closed before step " + std::to_string(m_nNextStep + 1) + " of " +
         std::to_string(m_steps.size()));
    m_bAborted = true;
    return;
  }
  // The step may run a nested modal loop (a file dialog opened by a click, say) or close
  // the dialog; the next one is posted only when it returns.
  Step& step = m_steps[m_nNextStep++];
  // The index has already moved on, so Finished() counts this step as run. A step must not add
  // steps to its own script: that could move the vector's elements while one of them is running.
  step(m_hDialog);
  // Nothing is posted after the last step, so that step may close the dialog without the script
  // counting as aborted.
  if (m_nNextStep < m_steps.size()) {
    PostMessageA(DialogScriptHook::Runner(), kRunStep, 0, reinterpret_cast<LPARAM>(this));
  }
}

void DialogScript::Note(const std::string& problem) { m_problems.push_back(problem); }
