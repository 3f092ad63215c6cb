/*
 * Resolves sound settings through the project tree and moves them to and from the keyed archive.
 * The table kFields ties each key to a member, and all three functions loop over it, so
 * inheritance, storing and loading cover the same set of fields.
 */
#include "plugins/toneboard/core/sound_settings.h"

namespace toneboard {
namespace {

constexpr int kFirstVersionWithSettings = 24;

// The fields in the archive's order, with their keys.
struct Field {
  const char* key;
  int32_t SoundSettings::*value;
};

// This order is the archive's and differs from the struct's, where stream_limit comes second.
// Reordering the rows would make loading fail on archives already stored.
constexpr Field kFields[] = {
    {"CompressionRate", &SoundSettings::compression_rate},
    {"AudibilityLimit", &SoundSettings::audibility_limit},
    {"FadeOutTime", &SoundSettings::fade_out_time},
    {"StreamLimit", &SoundSettings::stream_limit},
};

}  // namespace

SoundSettings EffectiveSettings(const SoundSettings& own, const std::string& info_type_name,
                                const SettingsTreeNode& object) {
  SoundSettings effective = own;
  for (const SettingsTreeNode* node = object.Parent(); node != nullptr; node = node->Parent()) {
    const char* type_name = node->InfoTypeName();
    // The null test must stay first, since comparing a std::string with a null pointer is
    // undefined.
    if (type_name == nullptr || info_type_name != type_name) continue;
    const SoundSettings inherited = node->OwnSettings();
    for (const Field& field : kFields) {
      // Nearer ancestors come first, so a value once filled is never replaced; an inherited -1
      // leaves the field open for the next ancestor.
      if (effective.*field.value == -1) effective.*field.value = inherited.*field.value;
    }
  }
  return effective;
}

bool StoreSoundSettings(const SoundSettings& settings, zyrbase::KeyedIntegerBuffer* buffer) {
  for (const Field& field : kFields) {
    if (buffer->WriteInt(settings.*field.value, field.key, 4) !=
        zyrbase::KeyedIntegerBuffer::WriteResult::Written) {
      return false;
    }
  }
  return true;
}

bool LoadSoundSettings(zyrbase::KeyedIntegerBuffer* buffer, SoundSettings* settings) {
  if (buffer->Version() < kFirstVersionWithSettings) return true;
  // Working on a copy keeps *settings whole when, say, the third field fails after two were read.
  SoundSettings loaded = *settings;
  for (const Field& field : kFields) {
    if (buffer->ScanForInt(&(loaded.*field.value), field.key) !=
        zyrbase::KeyedIntegerBuffer::ScanResult::Read) {
      return false;
    }
  }
  *settings = loaded;
  return true;
}

}  // namespace toneboard
