// CDObFileSound: a sound file of the project (WAVE or MIDI): the type answers of sound files,
// playing and previewing the sound, and the compile into a linkable resource.
#pragma once

#include "host/zyrbase/dob_file.h"
#include "plugins/toneboard/core/sound_compile.h"

// The sound type's name (from the core), default extension and file-dialog filter, as
// registered.
using toneboard::kSoundTypeName;
extern const char kSoundFileExtension[];
extern const char kSoundFileFilter[];

class CDObFileSound : public CDObFile {
  CF_DECLARE_CREATABLE(CDObFileSound)

 public:
  CDObFileSound();
  ~CDObFileSound() override;

  // After the base compile: a source ending in ".wav" or ".WAV" goes through the group's
  // compiler to "<target>.bin" (the sound command line with the file's effective settings,
  // the error file "<target>.err"); any other source, and a WAVE source when the group's
  // compiler is empty, is copied with the link header. Then registered with the root.
  // Returns 0 when compiled or up to date (target newer than source, no RebuildAll: no
  // message, no compiler run), 1 on failure, the target it made removed and nothing
  // registered.
  enumOK Compile(CCompileInfo* pInfo) override;
  // Opens the property sheet when there is no source name; otherwise plays the source
  // (ZyrPlaySound) under the busy cursor.
  void Edit() override;
  // "Sound", "wav", the sound file filter, and "ID_WAV_" for the default ID names.
  CfString GetFileTypeName() const override;
  CfString GetFileExtension() const override;
  CfString GetFileFilter() const override;
  CfString GetIDNameStub() const override;
  // Starts playing the source and returns at once: 0. Returns 1 when there is no source name,
  // after "Error: cannot get status of file \"%s\"." for a file the system cannot see, after
  // "Warning: audio file is larger than 1 MB (\"%s\")." above 1,000,000 bytes, and silently
  // when the sound call (ZyrPlaySound) refuses the file: one that is no WAVE file, a MIDI file.
  enumOK OnPreview() override;
};
