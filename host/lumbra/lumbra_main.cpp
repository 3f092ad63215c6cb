// lumbra.exe: the host program.
#include <cstdio>
#include <string>
#include <vector>

#include "host/lumbra/command_line.h"
#include "host/lumbra/console_output.h"
#include "host/lumbra/lumbra_run.h"
#include "platform/afx/cf_app.h"

int main(int argc, char** argv) {
  const bool bConsole = ConnectToConsole();
  // Must exist before RunLumbra, whose modes other than /help fetch it with CfGetApp and end with
  // status 1 without it.
  CfApp app("Lumbra");
  std::vector<std::string> args(argv + 1, argv + argc);
  LumbraCommandLine commandLine;
  std::string strError;
  if (!ParseLumbraCommandLine(args, &commandLine, &strError)) {
    std::string strText = "lumbra: " + strError + "\n\n" + LumbraUsage();
    // Without a console the error text goes to a message box instead of stderr; both ways end with
    // 2.
    if (bConsole) {
      std::fputs(strText.c_str(), stderr);
    } else {
      CfMessageBox(strText.c_str(), MB_OK | MB_ICONSTOP);
    }
    return 2;
  }
  return RunLumbra(commandLine, stdout, stderr);
}
