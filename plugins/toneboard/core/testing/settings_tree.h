// A small project tree for the tests of the settings walk: each node has a parent and, when
// given a type name, an info object with its own values.
#pragma once

#include <string>

#include "plugins/toneboard/core/sound_settings.h"

namespace settings_testing {

class Node : public toneboard::SettingsTreeNode {
 public:
  // A node without info object.
  explicit Node(const Node* parent) : parent_(parent) {}
  // A node whose info object has `info_type` and `own` values.
  Node(const Node* parent, const std::string& info_type, toneboard::SoundSettings own)
      : parent_(parent), has_info_(true), info_type_(info_type), own_(own) {}

  const SettingsTreeNode* Parent() const override { return parent_; }
  const char* InfoTypeName() const override { return has_info_ ? info_type_.c_str() : nullptr; }
  toneboard::SoundSettings OwnSettings() const override { return own_; }
  const toneboard::SoundSettings& own() const { return own_; }

 private:
  const Node* parent_;
  bool has_info_ = false;
  std::string info_type_;
  toneboard::SoundSettings own_;
};

// Settings with one value set: the others -1.
inline toneboard::SoundSettings Compression(int value) { return {value, -1, -1, -1}; }
inline toneboard::SoundSettings Stream(int value) { return {-1, value, -1, -1}; }
inline toneboard::SoundSettings Audibility(int value) { return {-1, -1, value, -1}; }
inline toneboard::SoundSettings FadeOut(int value) { return {-1, -1, -1, value}; }

}  // namespace settings_testing
