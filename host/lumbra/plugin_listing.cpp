/*
 * Turns the loader's results into plain text, plug-ins first and problems after them, reading the
 * loader without changing it.
 */
#include "host/lumbra/plugin_listing.h"

namespace {

std::string ClassName(const CfClassRecord* pClass) {
  return pClass != nullptr ? pClass->m_lpszClassName : "(none)";
}

// A std::string must not be built from a null pointer, so a field left unset becomes an empty text
// here.
std::string Text(const char* lpszText) { return lpszText != nullptr ? lpszText : ""; }

}  // namespace

std::string FormatPluginListing(const CPluginLoader& loader) {
  std::string text;
  for (const CLoadedPlugin& plugin : loader.Plugins()) {
    const ZyrPluginInfo& info = plugin.info;
    // The order of this table is the order of the lines, so a new field belongs at its place in
    // the record.
    const std::pair<const char*, std::string> fields[] = {
        {"TypeName", Text(info.TypeName)},
        {"FileClass", ClassName(info.FileClass)},
        {"InfoClass", ClassName(info.InfoClass)},
        {"GroupClass", ClassName(info.GroupClass)},
        {"FileExtension", Text(info.FileExtension)},
        {"FileFilter", Text(info.FileFilter)},
        {"DocTemplateID", std::to_string(info.DocTemplateID)},
        {"DocClass", ClassName(info.DocClass)},
        {"FrameClass", ClassName(info.FrameClass)},
        {"ViewClass", ClassName(info.ViewClass)},
    };
    for (const auto& field : fields) {
      text += plugin.strFile + ": " + field.first + "=" + field.second + "\n";
    }
  }
  return text + FormatPluginProblems(loader);
}

// Gives an empty text when loading met no problem.
std::string FormatPluginProblems(const CPluginLoader& loader) {
  std::string text;
  for (const std::string& strProblem : loader.Problems()) text += "Problem: " + strProblem + "\n";
  return text;
}
