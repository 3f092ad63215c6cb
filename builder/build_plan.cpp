/*
 * Turns a parsed project tree into one compile job for each file object, in a single walk from the
 * root. Planner reads the compiler settings of the sound and palette groups from the profile
 * first; Walk then carries the enclosing group and the chain of parent nodes down the recursion,
 * so that AddJob can work out a sound's effective settings from its ancestors. The walk stops at
 * the first refusal, and PlanBuild hands the jobs over only when the whole tree has been accepted.
 */
#include "builder/build_plan.h"

#include <memory>

#include "host/lumbra/core/type_checks.h"
#include "host/zyrbase/core/keyed_integers.h"
#include "host/zyrbase/core/project_paths.h"
#include "plugins/hueboard/core/palette_command.h"
#include "plugins/toneboard/core/sound_compile.h"
#include "plugins/toneboard/core/sound_settings.h"

namespace zorbuild {
namespace {

using lumbra::NodeKind;
using lumbra::ProjectNode;

// A tree object as the settings walk sees it. Every object inside a sound group carries sound
// settings (its Info line's, or none set), as the host gives it; other objects only those of
// an Info line of the sound type.
struct PlanNode : toneboard::SettingsTreeNode {
  const PlanNode* parent = nullptr;
  bool has_sound_info = false;
  toneboard::SoundSettings own;

  const SettingsTreeNode* Parent() const override { return parent; }
  const char* InfoTypeName() const override {
    return has_sound_info ? toneboard::kSoundInfoTypeName : nullptr;
  }
  toneboard::SoundSettings OwnSettings() const override { return own; }
};

// Filled by position in the Planner constructor. All four fields are strings, so a changed order
// would still compile but put the values in the wrong places.
struct GroupSettings {
  std::string type_name;
  std::string section;  // of the profile
  std::string executable;
  std::string arguments;
};

class Planner {
 public:
  Planner(const lumbra::Project& project, const std::string& project_file,
          const std::string& shown_name, const ProfileFile& profile, std::vector<FileJob>* jobs,
          std::string* notes)
      : project_(project),
        project_file_(project_file),
        shown_name_(shown_name),
        jobs_(jobs),
        notes_(notes) {
    // A key missing from the profile gives the default named here, whereas a CompilerExe set to
    // nothing stays empty, which makes the step a copy.
    sound_ = {toneboard::kSoundTypeName, toneboard::kSoundProfileSection,
              profile.Get(toneboard::kSoundProfileSection, zyrplugin::kCompilerExeKey,
                          toneboard::kDefaultSoundCompiler),
              profile.Get(toneboard::kSoundProfileSection, zyrplugin::kCompilerArgsKey,
                          zyrplugin::kDefaultCompilerArgs)};
    palette_ = {kPaletteTypeName, kPaletteProfileSection,
                profile.Get(kPaletteProfileSection, zyrplugin::kCompilerExeKey,
                            kDefaultPaletteCompiler),
                profile.Get(kPaletteProfileSection, zyrplugin::kCompilerArgsKey,
                            zyrplugin::kDefaultCompilerArgs)};
  }

  // Handles a node before its children, so the jobs come out in tree order. `group` is the nearest
  // enclosing group, null outside one; it is passed by value, so a group's type holds for its own
  // subtree and not for its siblings.
  bool Walk(const ProjectNode& node, const PlanNode* parent, const GroupSettings* group) {
    if (node.kind == NodeKind::Group) {
      // These pointers lead to the Planner's own two members, which lets AddJob recognise a sound
      // group by its address.
      group = node.type_name == sound_.type_name     ? &sound_
              : node.type_name == palette_.type_name ? &palette_
                                                     : nullptr;
      if (group == nullptr) {
        return Fail(node.line, lumbra::UnregisteredGroupType(node.type_name));
      }
    }
    auto self = std::make_unique<PlanNode>();
    self->parent = parent;
    if (node.has_info) {
      if (!LoadInfo(node, self.get())) return false;
    } else {
      self->has_sound_info = group == &sound_;
    }
    if (node.kind == NodeKind::File) AddJob(node, *self, *group);
    // Taken before the move empties `self`. The vector may grow while the children are walked, but
    // that moves the unique_ptrs and not the nodes, so the children's parent pointers stay valid.
    const PlanNode* me = self.get();
    nodes_.push_back(std::move(self));
    for (const ProjectNode& child : node.children) {
      if (!Walk(child, me, group)) return false;
    }
    return true;
  }

  const std::string& Message() const { return message_; }

 private:
  // Accepts an Info line of the sound type alone, whichever group the node is in; the palette type
  // and unregistered types are refused with different messages.
  bool LoadInfo(const ProjectNode& node, PlanNode* self) {
    const int line = lumbra::InfoLineOf(node);
    const std::string& type = node.info.type_name;
    const lumbra::InfoType use = type == sound_.type_name     ? lumbra::InfoType::KeepsInfo
                                 : type == palette_.type_name ? lumbra::InfoType::KeepsNoInfo
                                                              : lumbra::InfoType::Unregistered;
    if (use != lumbra::InfoType::KeepsInfo) return Fail(line, lumbra::InfoTypeRefusal(type, use));
    zyrbase::KeyedIntegerBuffer buffer =
        zyrbase::KeyedIntegerBuffer::ForLoading(project_.version, node.info.integers);
    // Settings that stop short, such as CompressionRate alone, add a note and the walk goes on.
    // Integers still in the buffer afterwards, such as an Extra=3 behind the four settings, are a
    // refusal.
    if (!toneboard::LoadSoundSettings(&buffer, &self->own)) {
      *notes_ += toneboard::kIncompleteSettingsMessage;
    }
    const std::string unread =
        lumbra::UnreadIntegersRefusal(type, project_.version, buffer.RemainingCount());
    if (!unread.empty()) return Fail(line, unread);
    self->has_sound_info = true;
    return true;
  }

  void AddJob(const ProjectNode& node, const PlanNode& self, const GroupSettings& group) {
    FileJob job;
    job.name = node.name;
    job.type_name = group.type_name;
    job.id = node.id;
    job.id_name = node.id_name;
    job.line = node.line;
    job.has_source = !node.source.empty();
    job.executable = group.executable;
    job.section = group.section;
    const std::string target_name =
        zyrbase::TargetFilename(project_file_, project_.output, node.id_name);
    job.target = zyrplugin::TargetFileOf(target_name);
    job.error_file = zyrplugin::ErrorFileOf(target_name);
    // Must be set before the step is made, since the step takes the temporary name as the
    // compiler's output.
    job.temporary = TemporaryOf(job.target);
    job.source = zyrbase::FilenameRelToAbs(project_file_, node.source);
    if (&group == &sound_) {
      // A value of -1 is left to the ancestors. A file with FadeOutTime=30, in a folder with
      // AudibilityLimit=7 and StreamLimit=64, under a root with CompressionRate=4, gets all four
      // of these values.
      const toneboard::SoundSettings effective =
          toneboard::EffectiveSettings(self.own, toneboard::kSoundInfoTypeName, self);
      job.step = toneboard::SoundFileCompileStep(group.executable, group.arguments, job.source,
                                                 job.temporary, effective, job.id_name);
    } else {
      job.step = PaletteFileCompileStep(group.executable, group.arguments, job.source,
                                        job.temporary);
    }
    jobs_->push_back(std::move(job));
  }

  bool Fail(int line, const std::string& what) {
    message_ = lumbra::RefusalAt(shown_name_, line, what);
    return false;
  }

  const lumbra::Project& project_;
  const std::string& project_file_;
  const std::string& shown_name_;
  std::vector<FileJob>* jobs_;
  std::string* notes_;
  GroupSettings sound_, palette_;
  std::vector<std::unique_ptr<PlanNode>> nodes_;
  std::string message_;
};

// The file objects of `node` and below.
size_t FileCount(const ProjectNode& node) {
  size_t count = node.kind == NodeKind::File ? 1 : 0;
  for (const ProjectNode& child : node.children) count += FileCount(child);
  return count;
}

}  // namespace

lumbra::IdNameStubs KnownTypes() {
  return {{toneboard::kSoundTypeName, toneboard::kSoundIdNameStub},
          {kPaletteTypeName, kPaletteIdNameStub}};
}

std::string TemporaryOf(const std::string& target) {
  const std::string bin = zyrplugin::TargetFileOf("");
  // The length test comes first because the unsigned subtraction would wrap for a shorter name.
  // Only the end of the path counts: "\o.bin\A" is no match and becomes "\o.bin\A.tmp".
  const bool is_bin = target.size() >= bin.size() &&
                      target.compare(target.size() - bin.size(), bin.size(), bin) == 0;
  return (is_bin ? target.substr(0, target.size() - bin.size()) : target) + ".tmp";
}

bool PlanBuild(const lumbra::Project& project, const std::string& project_file,
               const std::string& shown_name, const ProfileFile& profile,
               std::vector<FileJob>* jobs, std::string* notes, std::string* message) {
  // Jobs gather in a local vector so that a refusal midway leaves `*jobs` as it was. Notes go
  // straight to the caller and stay there even when the walk fails later.
  std::vector<FileJob> planned;
  planned.reserve(FileCount(project.root));
  Planner planner(project, project_file, shown_name, profile, &planned, notes);
  if (!planner.Walk(project.root, nullptr, nullptr)) {
    *message = planner.Message();
    return false;
  }
  *jobs = std::move(planned);
  return true;
}

}  // namespace zorbuild
