// The host base library's functions: compiling a resource, the link header, file times,
// messages, the status bar, file browsing, sound, and the host's lookups. What needs the host
// itself (messages, status bar, compiling flag, objects by ID) goes through the ZyrHost that
// the host installs; without one, messages go to standard output and lookups find nothing.
#pragma once

#include "host/zyrbase/zyrbase_api.h"
#include "platform/afx/cf_string.h"

class CDOb;
class CfWnd;

// Starts lpszExe with the command line lpszCommandLine as given (CreateProcess), its standard
// output and error going to the file lpszErrorFile, and waits for its end. Success (0) is exit
// status 0 and an existing target lpszTarget, which then gets the link header (nID,
// lpszName). On failure (1): a line that says why (the program could not be started, with the
// system's text; its exit status; no target) followed by the error file's lines, each indented
// by four blanks, in the messages; the target it made is removed.
ZYRBASE_API enumOK CompileResource(const char* lpszExe, const char* lpszCommandLine,
                                   const char* lpszErrorFile, const char* lpszTarget, int nID,
                                   const char* lpszName);
// Copies the file lpszSource to lpszTarget, replacing it: 0, or 1 when the copy failed.
ZYRBASE_API enumOK CopyFileA(const char* lpszSource, const char* lpszTarget);
// Puts the archive linker's link header in front of the file (rewritten through a temporary
// file): 0, or 1 with the file as it was.
ZYRBASE_API enumOK PrependWithLinkHeader(const char* lpszFile, int nID, const char* lpszName);
// 1 when the file lpszFirst was last written after lpszSecond; 0 when not, or when either is
// missing.
ZYRBASE_API int IsFirstFileNewer(const char* lpszFirst, const char* lpszSecond);

// Appends the text unchanged to the host's messages.
ZYRBASE_API void ZyrAppendMessage(const char* lpszText);
// Makes a project-relative path absolute, in place (relative to the project file's folder;
// a name with a drive or a leading separator stays).
ZYRBASE_API void ZyrFilenameRelToAbs(CfString& strPath);
// Plays a sound file (waveform audio; other files are refused): 0, or 1.
ZYRBASE_API enumOK ZyrPlaySound(const char* lpszPath);
// The file dialog: on OK strPath holds the chosen path and pDialog's fields show it (its data
// is exchanged back). Returns TRUE on OK, FALSE on Cancel.
ZYRBASE_API BOOL BrowseForFilename(CfString& strPath, CfWnd* pDialog,
                                   const char* lpszExtension, const char* lpszFilter);
// Non-zero while the host compiles.
ZYRBASE_API int ZyrIsCompiling();
// The data of the project resource with ID nID (for a palette: its ZorRgbPalette record), or
// nullptr.
ZYRBASE_API void* ZyrGetResource(int nID);
// The tree object with ID nID, or nullptr.
ZYRBASE_API CDOb* ZyrGetObjectFromID(int nID);
// Sets the text of the host's status bar.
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
  virtual void* GetResource(int nID) = 0;
};

// Installs the host (nullptr: none). The host keeps it alive while installed.
ZYRBASE_API void ZyrSetHost(ZyrHost* pHost);
ZYRBASE_API ZyrHost* ZyrGetHost();
