/*
 * Shows a tree of objects in a tree-view control by storing each object's address in its item.
 * Fill inserts parents before children and selects the root; after that ObjectOf leads from an
 * item to its object, and FindItem searches the items for an object. The items hold plain
 * pointers, so the view must be filled anew or emptied before a selection is read once the objects
 * are destroyed.
 */
#include "host/lumbra/project_tree_view.h"

#include <commctrl.h>

#include "host/zyrbase/dob.h"

namespace {

CDOb* ObjectOf(HWND hTree, HTREEITEM hItem) {
  TVITEMA item = {};
  item.mask = TVIF_PARAM;
  item.hItem = hItem;
  if (hItem == nullptr) return nullptr;
  if (!::SendMessageA(hTree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
  return reinterpret_cast<CDOb*>(item.lParam);
}

// The item of pObject at or below hItem and its following siblings; nullptr when none.
HTREEITEM FindItem(HWND hTree, HTREEITEM hItem, CDOb* pObject) {
  // Goes through an item, then everything below it, then its next sibling, so a search from the
  // root item covers the whole view.
  for (; hItem != nullptr; hItem = TreeView_GetNextSibling(hTree, hItem)) {
    if (ObjectOf(hTree, hItem) == pObject) return hItem;
    HTREEITEM hFound = FindItem(hTree, TreeView_GetChild(hTree, hItem), pObject);
    if (hFound != nullptr) return hFound;
  }
  return nullptr;
}

}  // namespace

BOOL CProjectTreeView::Create(HWND hParent, UINT nID) {
  const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                        TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_EDITLABELS;
  // The control starts with no size and shows nothing until its parent moves it into place.
  return CreateEx(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "", dwStyle, 0, 0, 0, 0, hParent, nID);
}

void CProjectTreeView::Fill(CDOb* pRoot) {
  TreeView_DeleteAllItems(m_hWnd);
  if (pRoot == nullptr) return;
  Insert(pRoot, TVI_ROOT);
  SelectObject(pRoot);
}

void CProjectTreeView::Insert(CDOb* pObject, void* hParentItem) {
  TVINSERTSTRUCTA insert = {};
  insert.hParent = static_cast<HTREEITEM>(hParentItem);
  // Appending keeps the children in the order of GetChildren.
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<char*>(pObject->m_strName.GetString());
  insert.item.lParam = reinterpret_cast<LPARAM>(pObject);
  HTREEITEM hItem = reinterpret_cast<HTREEITEM>(
      SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
  for (CDOb* pChild : pObject->GetChildren()) Insert(pChild, hItem);
  // Has to follow the children, since the control does not expand an item that has none yet.
  TreeView_Expand(m_hWnd, hItem, TVE_EXPAND);
}

CDOb* CProjectTreeView::GetSelectedObject() const {
  return ObjectOf(m_hWnd, TreeView_GetSelection(m_hWnd));
}

BOOL CProjectTreeView::SelectObject(CDOb* pObject) {
  HTREEITEM hItem = FindItem(m_hWnd, TreeView_GetRoot(m_hWnd), pObject);
  return hItem != nullptr && TreeView_SelectItem(m_hWnd, hItem) ? TRUE : FALSE;
}

HWND CProjectTreeView::EditLabel(CDOb* pObject) {
  HTREEITEM hItem = FindItem(m_hWnd, TreeView_GetRoot(m_hWnd), pObject);
  // The control edits labels only with TVS_EDITLABELS, which Create sets.
  return hItem != nullptr ? TreeView_EditLabel(m_hWnd, hItem) : nullptr;
}
