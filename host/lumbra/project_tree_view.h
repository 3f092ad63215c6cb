// CProjectTreeView: the project tree shown in a tree-view control, one item per object of the
// tree, in tree order; each item knows its object.
#pragma once

#include "platform/afx/cf_wnd.h"

class CDOb;

class CProjectTreeView : public CfWnd {
 public:
  // Creates the control as child nID of hParent (the common controls must be loaded).
  // Returns TRUE; FALSE when the system refused.
  BOOL Create(HWND hParent, UINT nID);
  // Shows pRoot's tree, every item expanded, the root selected; nullptr shows nothing.
  void Fill(CDOb* pRoot);
  // The object of the selected item; nullptr when none is selected.
  CDOb* GetSelectedObject() const;
  // Selects the item of pObject. Returns FALSE when the tree shows no such object.
  BOOL SelectObject(CDOb* pObject);
  // Starts editing the label of pObject's item (the parent hears TVN_ENDLABELEDIT when it
  // ends). Returns the edit control; nullptr when the tree shows no such object.
  HWND EditLabel(CDOb* pObject);

 private:
  void Insert(CDOb* pObject, void* hParentItem);
};
