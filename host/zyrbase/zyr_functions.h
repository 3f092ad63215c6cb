// The host base library's functions: compiling a resource, the link header, file times,
// messages, the status bar, file browsing, sound, and the host's lookups. What needs the host
// itself (messages, status bar, compiling flag, objects by ID) goes through the ZyrHost that
// the host installs; without one, messages go to standard output and lookups find nothing.
#pragma once

#include "host/zyrbase/core/compile_outcome.h"
#include "host/zyrbase/zyrbase_api.h"
#include "platform/afx/cf_string.h"

class CDOb;
class CfWnd;

// Starts lpszExe with the command line lpszCommandLine as given (CreateProcess), its standard
// output and error going to the file lpszErrorFile (created anew), its input empty, and waits
// for its end; a target left by an earlier compile is removed first. A bare program name (no
// folder, no drive) is looked for the Windows way: in the folder of the host program first,
// then along PATH, ".exe" added when it has no extension.
// Success (0) is exit status 0 and an existing target lpszTarget, which then gets the link
// header (nID, lpszName). On failure (1) the messages get one line that says why, with EXE as
// given and TARGET as named:
//   "    Error: cannot start \"EXE\": <the system's text>"
//   "    Error: \"EXE\" ended with exit status N"            (N signed decimal)
//   "    Error: \"EXE\" crashed with exception 0xC0000005"   (a status 0xC0000000 to 0xCFFFFFFF)
//   "    Error: \"EXE\" made no target \"TARGET\""
//   "    Error: cannot write the error file \"ERRORFILE\": <the system's text>"
//   "    Could not add link-header to 'TARGET'"
// each ending in a line feed, then every line of the error file, each after four blanks; and
// the target is removed, so that no later compile takes it for up to date.
ZYRBASE_API enumOK CompileResource(const char* lpszExe, const char* lpszCommandLine,
                                   const char* lpszErrorFile, const char* lpszTarget, int nID,
                                   const char* lpszName);
// CompileResource, saying what the run came to: Compiled, or Failed with NoErrorFile,
// CannotStart (the system's text as the reason), Crashed, ExitStatus (the status as the code),
// NoTarget or NoLinkHeader, or Stopped (a stop was asked for while it ran, RequestCompileStop:
// the compiler was ended and its target removed), after the same messages.
ZYRBASE_API zyrbase::CompileOutcome ZyrCompileResource(const char* lpszExe,
                                                       const char* lpszCommandLine,
                                                       const char* lpszErrorFile,
                                                       const char* lpszTarget, int nID,
                                                       const char* lpszName);
// Copies the file lpszSource to lpszTarget with the system's CopyFileA, replacing it: 0; or 1
// when the copy failed, after the message "    Error: cannot copy \"<source>\" to
// \"<target>\": <the system's text>". Its 0 for success is the opposite of the system's call
// of that name: code of ours calls ZyrCopyFile.
ZYRBASE_API enumOK CopyFileA(const char* lpszSource, const char* lpszTarget);
// The copy of CopyFileA, saying what it came to: Compiled, or Failed with CannotCopy and the
// system's text as the reason, after the same message.
ZYRBASE_API zyrbase::CompileOutcome ZyrCopyFile(const char* lpszSource, const char* lpszTarget);
// Puts the archive linker's link header in front of the file (rewritten through a temporary
// file): 0, or 1 with the file as it was.
ZYRBASE_API enumOK PrependWithLinkHeader(const char* lpszFile, int nID, const char* lpszName);
// 1 when the file lpszFirst was last written after lpszSecond (their last-write times); 0 when
// not, also for equal times, or when either is missing.
ZYRBASE_API int IsFirstFileNewer(const char* lpszFirst, const char* lpszSecond);

// Appends the text unchanged to the host's messages.
ZYRBASE_API void ZyrAppendMessage(const char* lpszText);
// Makes a project-relative path absolute, in place (relative to the project file's folder;
// a name with a drive or a leading separator stays).
ZYRBASE_API void ZyrFilenameRelToAbs(CfString& strPath);
// Starts playing a WAVE file and returns at once (the platform's sound call, by file name,
// asynchronously, without the default sound, not waiting for a busy device): 0; 1 for a file
// that does not begin as a WAVE file (a MIDI file, a missing one) or that the call refused.
ZYRBASE_API enumOK ZyrPlaySound(const char* lpszPath);
// The open-file dialog, owned by pDialog, starting at strPath, with the default extension and
// the filter in the class library's form. Before it opens, pDialog's controls are read into its
// fields (UpdateData), so that a path typed into a field bound to strPath is where the dialog
// starts; on OK strPath holds the chosen path and pDialog's controls show its fields again.
// Returns TRUE on OK; FALSE on Cancel, or when pDialog's controls refused to be read (the user
// was told).
ZYRBASE_API BOOL BrowseForFilename(CfString& strPath, CfWnd* pDialog,
                                   const char* lpszExtension, const char* lpszFilter);
// Non-zero while the host compiles; 0 without a host.
ZYRBASE_API int ZyrIsCompiling();
// The data of the project resource with ID nID: the bytes of the source file of the file object
// with that ID (for a palette: its ZorRgbPalette record), read once and kept while the project
// is open; nullptr when there is no such file object or its source cannot be read.
ZYRBASE_API void* ZyrGetResource(int nID);
// ZyrGetResource, with the number of bytes there in *pnSize (0 with nullptr), so that a reader
// reads nothing past them.
ZYRBASE_API const void* ZyrGetResourceData(int nID, size_t* pnSize);
// The tree object of the open project with ID nID, or nullptr (also without a host).
ZYRBASE_API CDOb* ZyrGetObjectFromID(int nID);
// Sets the text of the host's status bar; without a host it does nothing.
ZYRBASE_API void ZyrSetStatusBarText(const char* lpszText);

// What the host provides to the functions above.
class ZYRBASE_API ZyrHost {
 public:
  virtual ~ZyrHost();
  virtual void AppendMessage(const char* lpszText) = 0;
  virtual void SetStatusBarText(const char* lpszText) = 0;
  virtual int IsCompiling() = 0;
  // The project file of the open project ("" when none): names are relative to its folder.
  virtual CfString ProjectFilename() = 0;
  virtual CDOb* GetObjectFromID(int nID) = 0;
  // The data of the resource with ID nID and, in *pnSize, its size; nullptr (size 0) for none.
  virtual void* GetResource(int nID, size_t* pnSize) = 0;
};

// Installs the host (nullptr: none). The host keeps it alive while installed; a host that is
// destroyed while installed uninstalls itself.
ZYRBASE_API void ZyrSetHost(ZyrHost* pHost);
ZYRBASE_API ZyrHost* ZyrGetHost();
