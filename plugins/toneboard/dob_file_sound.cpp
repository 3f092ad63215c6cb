#include "plugins/toneboard/dob_file_sound.h"

CF_IMPLEMENT_CREATABLE(CDObFileSound, CDObFile)

const char kSoundTypeName[] = "Sound";
const char kSoundFileExtension[] = "wav";
const char kSoundFileFilter[] =
    "Sound files (*.wav;*.mid)|*.wav;*.mid|WAV Sound files (*.wav)|*.wav|"
    "MIDI Sound files (*.mid)|*.mid|All files (*.*)|*.*||";

CDObFileSound::CDObFileSound() = default;

CDObFileSound::~CDObFileSound() = default;

CfString CDObFileSound::GetFileTypeName() const { return kSoundTypeName; }

CfString CDObFileSound::GetFileExtension() const { return kSoundFileExtension; }

CfString CDObFileSound::GetFileFilter() const { return kSoundFileFilter; }

CfString CDObFileSound::GetIDNameStub() const { return "ID_WAV_"; }
