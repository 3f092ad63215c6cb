// The sound settings of one object of the sound type, their effective values found by
// walking up the project tree, and their keyed integers in the project archive.
#pragma once

#include <cstdint>
#include <string>

#include "host/zyrbase/core/keyed_integers.h"

namespace toneboard {

// The info type name of the sound settings.
constexpr char kSoundInfoTypeName[] = "Sound";

// The four settings; -1 means not set.
struct SoundSettings {
  int32_t compression_rate = -1;  // the N of 1:N
  int32_t stream_limit = -1;      // kilobytes
  int32_t audibility_limit = -1;  // percent of the maximum volume
  int32_t fade_out_time = -1;     // milliseconds

  bool operator==(const SoundSettings& other) const {
    return compression_rate == other.compression_rate && stream_limit == other.stream_limit &&
           audibility_limit == other.audibility_limit && fade_out_time == other.fade_out_time;
  }
};

// What the walk asks of a project tree object; the host's tree objects answer it.
class SettingsTreeNode {
 public:
  virtual ~SettingsTreeNode() = default;
  // The parent, or nullptr at the root.
  virtual const SettingsTreeNode* Parent() const = 0;
  // The type name of the object's info object, or nullptr when it has none.
  virtual const char* InfoTypeName() const = 0;
  // The own values of the object's info object; asked only when InfoTypeName() answered the
  // type name that the walk looks for.
  virtual SoundSettings OwnSettings() const = 0;
};

// The effective values of the settings object with own values `own` and info type name
// `info_type_name` that belongs to `object`: each value separately, the own value when it is
// not -1, otherwise the own value of the nearest ancestor of `object` (from its parent up to
// the root) whose info type name equals `info_type_name` exactly and sets it; -1 when none
// does. Ancestors without an info object or with another type name are passed over.
SoundSettings EffectiveSettings(const SoundSettings& own, const std::string& info_type_name,
                                const SettingsTreeNode& object);

// Stores the four values into a storing buffer, in the archive's order: CompressionRate,
// AudibilityLimit, FadeOutTime, StreamLimit. Returns false when the buffer refuses one.
bool StoreSoundSettings(const SoundSettings& settings, zyrbase::KeyedIntegerBuffer* buffer);

// The message of a loading buffer whose sound settings are incomplete (LoadSoundSettings
// answered false): the settings are left as they were.
constexpr char kIncompleteSettingsMessage[] =
    "Error: the project holds incomplete sound settings (CompressionRate, "
    "AudibilityLimit, FadeOutTime, StreamLimit); they are left unchanged.\n";

// Loads the four values from a loading buffer in the same order, only when its Version is
// 24 or higher; an older archive leaves `*settings` as it is and reads nothing. Returns true;
// false, `*settings` unchanged, when one of the four is missing or has another key.
bool LoadSoundSettings(zyrbase::KeyedIntegerBuffer* buffer, SoundSettings* settings);

}  // namespace toneboard
