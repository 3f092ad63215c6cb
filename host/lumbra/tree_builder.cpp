/*
 * Turns a parsed project into a tree of objects and such a tree back into a project. Reading walks
 * the nodes twice in the same order: the first pass checks the group types and queues the loaded
 * info objects, the second makes the tree and takes them off the queue. Writing walks the objects
 * depth first and stores each info object's integers through an archive buffer. Both directions
 * find types through the plug-in loader, and both report a failure as a message.
 */
#include "host/lumbra/tree_builder.h"

#include <memory>
#include <vector>

#include "host/lumbra/core/type_checks.h"
#include "host/zyrbase/archive_buffer.h"
#include "host/zyrbase/core/keyed_integers.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_folder.h"
#include "host/zyrbase/dob_group.h"
#include "host/zyrbase/dob_info.h"
#include "host/zyrbase/dob_root.h"

using lumbra::NodeKind;
using lumbra::ProjectNode;

namespace {

// Reading: the info objects of the Info lines are made and loaded first, in tree order, so
// that a refusal comes before any tree object (a group writes the profile when it goes).
class CTreeReader {
 public:
  // Only references are kept, so the project, the shown name and the loader must outlive the
  // reader.
  CTreeReader(const lumbra::Project& project, const std::string& strShownName,
              const CPluginLoader& loader)
      : m_project(project), m_strShownName(strShownName), m_loader(loader) {}

  // Loads the info objects of node and below; false with m_strMessage set.
  bool LoadInfos(const ProjectNode& node) {
    // Build dereferences what FindType returns for a group without a test, so an unregistered type
    // has to be refused here.
    if (node.kind == NodeKind::Group && m_loader.FindType(node.type_name) == nullptr) {
      return Fail(node.line, lumbra::UnregisteredGroupType(node.type_name));
    }
    // A node's own info is queued before those of its children; Build must visit in this same
    // order, as it takes them by position.
    if (node.has_info && !LoadInfo(node)) return false;
    for (const ProjectNode& child : node.children) {
      if (!LoadInfos(child)) return false;
    }
    return true;
  }

  // The object of node and its children, below pParent (nullptr for the root). pPlugin is the
  // plug-in of the group node is in.
  CDOb* Build(const ProjectNode& node, const CLoadedPlugin* pPlugin) {
    CDOb* pObject = nullptr;
    switch (node.kind) {
      case NodeKind::Root:
        pObject = new CDObRoot;
        break;
      case NodeKind::Group:
        // pPlugin is a by-value parameter: the change reaches everything below this group, through
        // folders too, but not the group's siblings.
        pPlugin = m_loader.FindType(node.type_name);
        pObject = static_cast<CDOb*>(pPlugin->info.GroupClass->CreateObject());
        // The object points into the loader's record instead of copying it, so that record must
        // outlive the tree.
        pObject->m_pPluginInfo = &pPlugin->info;
        break;
      case NodeKind::Folder:
        pObject = new CDObFolder;
        break;
      // A file takes its class from the enclosing group, so a File node must lie below a Group;
      // pPlugin is null elsewhere.
      case NodeKind::File: {
        CDObFile* pFile = static_cast<CDObFile*>(pPlugin->info.FileClass->CreateObject());
        pFile->m_pPluginInfo = &pPlugin->info;
        pFile->m_strIDName = node.id_name.c_str();
        pFile->m_strSourceFilename = node.source.c_str();
        pObject = pFile;
        break;
      }
    }
    pObject->m_strName = node.name.c_str();
    pObject->m_nID = node.id;
    if (node.has_info) {
      // The object takes over the info from the queue; the first node with an Info line gets
      // m_infos[0], the next m_infos[1].
      pObject->SetInfo(m_infos[m_nNextInfo++].release());
    } else if (pPlugin != nullptr && pPlugin->info.InfoClass != nullptr) {
      // Without an Info line, an object in a group whose type has an InfoClass still gets an info
      // object, with the values its constructor sets.
      pObject->SetInfo(static_cast<CDObInfo*>(pPlugin->info.InfoClass->CreateObject()));
    }
    for (const ProjectNode& child : node.children) pObject->AddChild(Build(child, pPlugin));
    return pObject;
  }

  const std::string& Message() const { return m_strMessage; }

 private:
  bool LoadInfo(const ProjectNode& node) {
    const int nLine = lumbra::InfoLineOf(node);
    const std::string& strType = node.info.type_name;
    // The type is the one the Info line names, which need not be that of the enclosing group.
    const CLoadedPlugin* pPlugin = m_loader.FindType(strType);
    lumbra::InfoType type = lumbra::InfoType::KeepsInfo;
    if (pPlugin == nullptr) {
      type = lumbra::InfoType::Unregistered;
    } else if (pPlugin->info.InfoClass == nullptr) {
      type = lumbra::InfoType::KeepsNoInfo;
    }
    if (type != lumbra::InfoType::KeepsInfo) {
      return Fail(nLine, lumbra::InfoTypeRefusal(strType, type));
    }
    std::unique_ptr<CDObInfo> pInfo(
        static_cast<CDObInfo*>(pPlugin->info.InfoClass->CreateObject()));
    zyrbase::KeyedIntegerBuffer buffer =
        zyrbase::KeyedIntegerBuffer::ForLoading(m_project.version, node.info.integers);
    CArchiveBuffer ar(&buffer);
    pInfo->SerializeInfo(ar);
    if (!ar.ErrorText().IsEmpty()) {
      return Fail(nLine, "Info " + strType + ": " + ar.ErrorText().GetString());
    }
    // Integers left over after SerializeInfo can make the line refused; an empty text means they
    // do not.
    const std::string strUnread = lumbra::UnreadIntegersRefusal(
        strType, m_project.version, static_cast<size_t>(ar.RemainingCount()));
    if (!strUnread.empty()) return Fail(nLine, strUnread);
    m_infos.push_back(std::move(pInfo));
    return true;
  }

  bool Fail(int nLine, const std::string& strWhat) {
    m_strMessage = lumbra::RefusalAt(m_strShownName, nLine, strWhat);
    return false;
  }

  const lumbra::Project& m_project;
  const std::string& m_strShownName;
  const CPluginLoader& m_loader;
  std::vector<std::unique_ptr<CDObInfo>> m_infos;
  size_t m_nNextInfo = 0;
  std::string m_strMessage;
};

// The integers pInfo stores; false with *pError the archive buffer's failure.
bool StoreInfo(CDObInfo* pInfo, std::vector<zyrbase::KeyedInteger>* pIntegers,
               std::string* pError) {
  // A default-made archive buffer stores. The integers are handed out even after an error, so
  // callers must look at the result first.
  CArchiveBuffer ar;
  pInfo->SerializeInfo(ar);
  *pError = ar.ErrorText().GetString();
  *pIntegers = ar.Buffer().integers();
  return pError->empty();
}

bool NodeFromObject(const CDOb& object, const CPluginLoader& loader, ProjectNode* pNode,
                    std::string* pMessage) {
  const std::string strName = object.m_strName.GetString();
  pNode->name = strName;
  pNode->id = object.m_nID;
  if (object.IsRoot()) {
    pNode->kind = NodeKind::Root;
  } else if (object.IsGroup() || object.IsFile()) {
    pNode->kind = object.IsGroup() ? NodeKind::Group : NodeKind::File;
    if (object.m_pPluginInfo == nullptr) {
      *pMessage = "\"" + strName + "\" has no type";
      return false;
    }
    pNode->type_name = object.m_pPluginInfo->TypeName;
    if (object.IsFile()) {
      pNode->id_name = object.GetIDName().GetString();
      pNode->source = static_cast<const CDObFile&>(object).m_strSourceFilename.GetString();
    }
  } else {
    pNode->kind = NodeKind::Folder;
    // A folder is written with ID 0, whatever m_nID holds.
    pNode->id = 0;
  }

  if (CDObInfo* pInfo = object.m_pInfo) {
    const CLoadedPlugin* pPlugin = loader.FindInfoClass(pInfo->GetRuntimeClass());
    if (pPlugin == nullptr) {
      *pMessage = "the settings of \"" + strName + "\" are of the class " +
                  pInfo->GetRuntimeClass()->m_lpszClassName + ", which no plug-in registered";
      return false;
    }
    std::string strError;
    if (!StoreInfo(pInfo, &pNode->info.integers, &strError)) {
      *pMessage = "the settings of \"" + strName + "\": " + strError;
      return false;
    }
    std::unique_ptr<CDObInfo> pFresh(
        static_cast<CDObInfo*>(pInfo->GetRuntimeClass()->CreateObject()));
    std::vector<zyrbase::KeyedInteger> fresh;
    // An info that stores the same integers as a newly made one is left out, since Build makes
    // such an object anyway. A Beep info with m_nPitch -1 gets no Info line; one with 5 does. If
    // the new one cannot be stored, the info is kept.
    pNode->has_info = !StoreInfo(pFresh.get(), &fresh, &strError) || fresh != pNode->info.integers;
    pNode->info.type_name = pPlugin->info.TypeName;
    if (!pNode->has_info) pNode->info = lumbra::InfoRecord();
  }

  for (const CDOb* pChild : object.GetChildren()) {
    // The child is filled in place; the pointer to it stays valid because the recursion adds only
    // to the child's own list.
    pNode->children.emplace_back();
    if (!NodeFromObject(*pChild, loader, &pNode->children.back(), pMessage)) return false;
  }
  return true;
}

}  // namespace

lumbra::IdNameStubs IdNameStubsOf(const CPluginLoader& loader) {
  lumbra::IdNameStubs stubs;
  for (const CLoadedPlugin& plugin : loader.Plugins()) {
    stubs[plugin.info.TypeName] = plugin.strIDNameStub;
  }
  return stubs;
}

CDObRoot* BuildProjectTree(const lumbra::Project& project, const std::string& strProjectFile,
                           const std::string& strShownName, const CPluginLoader& loader,
                           std::string* pMessage) {
  CTreeReader reader(project, strShownName, loader);
  // Every refusal comes from this pass, so after nullptr no tree object was made. Otherwise the
  // caller owns the returned tree.
  if (!reader.LoadInfos(project.root)) {
    *pMessage = reader.Message();
    return nullptr;
  }
  CDObRoot* pRoot = static_cast<CDObRoot*>(reader.Build(project.root, nullptr));
  pRoot->m_strProjectFilename = strProjectFile.c_str();
  pRoot->m_strOutputFolder = project.output.c_str();
  pRoot->m_nVersion = project.version;
  return pRoot;
}

bool ProjectFromTree(const CDObRoot& root, const CPluginLoader& loader, lumbra::Project* pProject,
                     std::string* pMessage) {
  // Filled locally, because a failure leaves it half done; *pProject changes only on success.
  lumbra::Project project;
  // The project is written in the current version, not in the one it was read as, which the root
  // keeps in m_nVersion.
  project.version = zyrbase::kArchiveVersion;
  project.output = root.m_strOutputFolder.GetString();
  if (!NodeFromObject(root, loader, &project.root, pMessage)) return false;
  *pProject = project;
  return true;
}
