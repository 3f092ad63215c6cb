// CDOb: an object of the project tree. The tree owns its objects: a parent deletes its
// children and its info object. The host creates the objects of a plug-in's type through the
// class records of the plug-in's registration (ZyrPluginInfo) and keeps that record with them,
// so that the base's type answers are the type's.
#pragma once

#include <vector>

#include "host/zyrbase/zyrbase_api.h"
#include "platform/afx/cf_object.h"
#include "platform/afx/cf_string.h"

class CDObGroup;
class CDObInfo;
class CDObRoot;
class CfPropertySheet;
struct ZyrPluginInfo;

class ZYRBASE_API CDOb : public CfObject {
  CF_DECLARE_CLASS(CDOb)

 public:
  CDOb();
  // Deletes the children (last first) and the info object.
  ~CDOb() override;
  CDOb(const CDOb&) = delete;
  CDOb& operator=(const CDOb&) = delete;

  // The resource ID; 0 for objects without one (the root, folders).
  int GetID() const;
  // The ID name as stored, or, when none is stored, GetIDNameStub() followed by the source's
  // base name in capitals ("ID_WAV_HELLO" for "sounds\hello.wav"); "" for objects without
  // a source and without a stored name.
  CfString GetIDName() const;

  virtual BOOL IsGroup() const;
  virtual BOOL IsRoot() const;
  virtual BOOL IsFile() const;
  // The nearest group, starting with this object; nullptr above every group.
  CDObGroup* GetGroup();
  // The root of the tree this object is in (this object itself for the root); nullptr when
  // the top of its tree is no CDObRoot.
  CDObRoot* GetRoot();

  // Type answers. The base answers with the registration of the object's type ("" when the
  // object has none): TypeName, FileExtension, FileFilter; the stub is "ID_".
  virtual CfString GetFileTypeName() const;
  virtual CfString GetFileExtension() const;
  virtual CfString GetFileFilter() const;
  virtual CfString GetIDNameStub() const;

  // Opens the object's property sheet, modal, with the object's name as caption: the
  // object's pages (EditPropertiesAddPage), then its info object's pages; when the sheet
  // closes, both remove and destroy theirs (info object first), told whether it closed with OK.
  // Returns IDOK or IDCANCEL as the sheet closed, -1 when it could not be shown.
  INT_PTR EditProperties();
  // The base adds and removes no page.
  virtual void EditPropertiesAddPage(CfPropertySheet* pSheet);
  virtual void EditPropertiesRemovePage(CfPropertySheet* pSheet, BOOL bOK);

  // Children in tree order. AddChild takes ownership and sets the child's parent;
  // RemoveChild gives ownership back to the caller (nullptr parent). FindChild finds a child
  // by name (exact), nullptr when none.
  void AddChild(CDOb* pChild);
  void RemoveChild(CDOb* pChild);
  CDOb* FindChild(const char* lpszName) const;
  const std::vector<CDOb*>& GetChildren() const;

  // Sets the info object (owned; the old one is deleted).
  void SetInfo(CDObInfo* pInfo);

  CDOb* m_pParent;                     // nullptr at the root
  CfString m_strName;
  CDObInfo* m_pInfo;                   // owned, or nullptr
  int m_nID;
  CfString m_strIDName;                // as stored; may be empty
  const ZyrPluginInfo* m_pPluginInfo;  // the registration of the object's type, or nullptr

 protected:
  std::vector<CDOb*> m_children;
};
