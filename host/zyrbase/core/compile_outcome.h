// What one file's compile came to, as data: compiled, up to date, or failed and why. The
// compile steps that the plug-ins share return it, the file's Compile leaves it in its
// compile context, and whoever runs the compile (the host) counts by it instead of by the
// messages it sees.
#pragma once

#include <string>
#include <utility>

namespace zyrbase {

enum class CompileResult {
  NotReported,  // the file's Compile said nothing of its own (the caller judges by its result)
  Compiled,     // the target was made again
  UpToDate,     // the target was newer than its source: nothing was done
  Failed,       // see CompileFailure
};

enum class CompileFailure {
  None,
  NoSource,        // the file object names no source file
  NoOutputFolder,  // the target's folder could not be made (reason: the system's text)
  CannotCopy,      // the source could not be copied to the target (reason: the system's text)
  NoLinkHeader,    // the link header could not be put in front of the target
  NoErrorFile,     // the compiler's error file could not be written (reason: the system's text)
  CannotStart,     // the compiler could not be started (reason: the system's text)
  Crashed,         // the compiler ended by an exception (code: its status)
  ExitStatus,      // the compiler ended with a status other than 0 (code: the status)
  NoTarget,        // the compiler ended with status 0 but made no target
  Stopped,         // a stop was asked for while the compiler ran: it was ended
};

struct CompileOutcome {
  CompileResult result = CompileResult::NotReported;
  CompileFailure failure = CompileFailure::None;
  long code = 0;       // the compiler's exit status or exception, for Crashed and ExitStatus
  std::string reason;  // the system's text, where the failure has one

  bool failed() const { return result == CompileResult::Failed; }

  static CompileOutcome Compiled() { return Of(CompileResult::Compiled); }
  static CompileOutcome UpToDate() { return Of(CompileResult::UpToDate); }
  static CompileOutcome Failure(CompileFailure failure, std::string reason = std::string(),
                                long code = 0) {
    CompileOutcome outcome = Of(CompileResult::Failed);
    outcome.failure = failure;
    outcome.reason = std::move(reason);
    outcome.code = code;
    return outcome;
  }

 private:
  static CompileOutcome Of(CompileResult result) {
    CompileOutcome outcome;
    outcome.result = result;
    return outcome;
  }
};

}  // namespace zyrbase
