/*
 * Compares two nodes field by field; comparing the child vectors calls the operator again for each
 * pair, in order.
 */
#include "host/lumbra/core/project_tree.h"

namespace lumbra {

bool ProjectNode::operator==(const ProjectNode& other) const {
  return kind == other.kind && type_name == other.type_name && name == other.name &&
         id == other.id && id_name == other.id_name && source == other.source &&
         has_info == other.has_info && info == other.info && children == other.children;
}

}  // namespace lumbra
