#include "host/zyrbase/compile_stop.h"

HANDLE CompileStopEvent() {
  // Made before any thread can ask for it (the first compile or the first request).
  static HANDLE hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  return hEvent;
}

void RequestCompileStop() { SetEvent(CompileStopEvent()); }

bool IsCompileStopRequested() {
  return WaitForSingleObject(CompileStopEvent(), 0) == WAIT_OBJECT_0;
}

void ClearCompileStop() { ResetEvent(CompileStopEvent()); }
