// CEditorTemplates: the editors of the loaded plug-ins. For each type whose registration names
// a DocTemplateID with its document, frame and view classes, a multi-document template of
// those classes is built, its menu and template string of that ID read from the plug-in's own
// module, the host's items added to its menu (AddHostItems), and it is registered with the
// application for as long as this object lives.
#pragma once

#include <string>
#include <vector>

#include "host/lumbra/plugin_loader.h"

class CfDocument;
class CfMultiDocTemplate;

class CEditorTemplates {
 public:
  CEditorTemplates() = default;
  // Close() and deletes the templates, taken back from the application first.
  ~CEditorTemplates();
  CEditorTemplates(const CEditorTemplates&) = delete;
  CEditorTemplates& operator=(const CEditorTemplates&) = delete;

  // Builds the templates of the plug-ins of loader that have none yet (a type without
  // DocTemplateID has no editor, and no problem). Each problem becomes one line of Problems(),
  // and that type opens without an editor:
  //   "<file>: DocTemplateID 133 comes without DocClass" (also FrameClass, ViewClass)
  //   "<file>: DocClass CX does not derive from CfDocument" (FrameClass: CfMDIChildWnd;
  //     ViewClass: CfView), "<file>: DocClass CX cannot be created by its record"
  //   "<file>: no menu 133 in the plug-in", "<file>: no string 133 in the plug-in"
  //   "<file>: there is no application object for the editor"
  void Build(const CPluginLoader& loader);
  const std::vector<std::string>& Problems() const { return m_problems; }

  // The template of the type registered by pInfo; nullptr when the type has no editor.
  CfMultiDocTemplate* Find(const ZyrPluginInfo* pInfo) const;
  // The template of the type whose FileExtension is the extension of strPath (ignoring case);
  // nullptr when no type with an editor has it.
  CfMultiDocTemplate* FindForFile(const std::string& strPath) const;
  // The open document of the file strPath (the same path, ignoring case); nullptr when none.
  CfDocument* FindOpen(const std::string& strPath) const;
  // The open documents of every template, template by template.
  std::vector<CfDocument*> Documents() const;
  // Closes every open document without asking.
  void Close();

 private:
  struct Entry {
    const ZyrPluginInfo* pInfo;
    CfMultiDocTemplate* pTemplate;
  };
  // The problem with the editor of plugin; "" when it can be built.
  std::string Check(const CLoadedPlugin& plugin) const;

  std::vector<Entry> m_entries;
  std::vector<std::string> m_problems;
};
