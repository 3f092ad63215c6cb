/*
 * Builds a file object's output names by appending a fixed extension to its target name.
 */
#include "plugins/common/core/file_compile_step.h"

namespace zyrplugin {

std::string TargetFileOf(const std::string& target_name) { return target_name + ".bin"; }

std::string ErrorFileOf(const std::string& target_name) { return target_name + ".err"; }

}  // namespace zyrplugin
