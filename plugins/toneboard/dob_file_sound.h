// CDObFileSound: a sound file of the project (WAVE or MIDI) and the type answers of sound
// files. Compiling, playing (Edit) and previewing are still the base's.
#pragma once

#include "host/zyrbase/dob_file.h"

// The sound type's name, default extension and file-dialog filter, as registered.
extern const char kSoundTypeName[];
extern const char kSoundFileExtension[];
extern const char kSoundFileFilter[];

class CDObFileSound : public CDObFile {
  CF_DECLARE_CREATABLE(CDObFileSound)

 public:
  CDObFileSound();
  ~CDObFileSound() override;

  // "Sound", "wav", the sound file filter, and "ID_WAV_" for the default ID names.
  CfString GetFileTypeName() const override;
  CfString GetFileExtension() const override;
  CfString GetFileFilter() const override;
  CfString GetIDNameStub() const override;
};
