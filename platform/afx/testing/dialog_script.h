// DialogScript: answers the next modal dialog of this thread that matches it (a message box,
// the file dialog, a dialog or property sheet of the library), as a user would. Armed before
// the call that shows the dialog, it watches through a WH_CBT hook; when a matching dialog
// (window class "#32770") is activated, its steps run one after the other, each from a
// message posted to this thread, so that the dialog's modal loop runs between them. No
// step waits or sleeps.
//
//   DialogScript sheet;
//   sheet.WithCaption("Properties").SetText(1082, "C:\\tools\\tonepress.exe")
//        .PressSheetButton(PSBTN_OK).Arm();
//   sheet_object.DoModal();
//   EXPECT_TRUE(sheet.Finished()) << sheet.Problems();
//
// A dialog still open 20 seconds after it matched is cancelled by a watchdog (with any modal
// dialog above it), and the script reports it, so that a broken test fails instead of
// hanging.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class DialogScript {
 public:
  using Step = std::function<void(HWND hDialog)>;

  DialogScript();
  // Stops watching; steps not yet run are dropped.
  ~DialogScript();
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  // What the dialog must have to match (all that are given): its caption exactly, a control
  // with this ID somewhere below it.
  DialogScript& WithCaption(const std::string& caption);
  DialogScript& WithControl(int nID);

  // The steps, in the order they run.
  DialogScript& SetText(int nID, const std::string& text);  // of control nID below the dialog
  DialogScript& Click(int nID);                              // BN_CLICKED of button nID
  DialogScript& PressSheetButton(int nButton);               // PSM_PRESSBUTTON (PSBTN_OK, ...)
  DialogScript& Do(Step step);                               // anything else, e.g. checks

  // Starts watching for the dialog.
  void Arm();

  // True once a dialog matched; the dialog's window (valid while it is open) and caption.
  bool Matched() const { return m_hDialog != nullptr; }
  HWND Dialog() const { return m_hDialog; }
  const std::string& Caption() const { return m_caption; }
  // True when a dialog matched and every step ran without a problem.
  bool Finished() const {
    return m_bMatchedOnce && !m_bAborted && m_nNextStep == m_steps.size() &&
           m_problems.empty();
  }
  // What went wrong (a missing control, a dialog closed before its steps, the watchdog),
  // one line each; "" when nothing did.
  std::string Problems() const;

 private:
  friend struct DialogScriptHook;
  bool Matches(HWND hDialog) const;
  void RunNextStep();
  void Note(const std::string& problem);

  std::string m_wantedCaption;
  std::vector<int> m_wantedControls;
  std::vector<Step> m_steps;
  size_t m_nNextStep = 0;
  HWND m_hDialog = nullptr;
  bool m_bMatchedOnce = false;
  bool m_bAborted = false;  // the dialog closed before the last step
  bool m_bWatchdogFired = false;
  std::string m_caption;
  std::vector<std::string> m_problems;
};
