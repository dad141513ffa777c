/*
 * Routes commands and their user-interface updates to member functions through message maps. Each
 * class has a table of entries and a link to its base class's map; a search starts at the object's
 * own class and follows the links, so the most derived match wins. OnCmdMsg either runs the
 * handler found or, when given a handler-info record, only fills that in.
 */
#include "platform/base/CCmdTarget.h"

#include <QApplication>
#include <QCursor>

#include "platform/base/CCmdUI.h"

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  // The AFX_MSG_NONE entry ends the table; the searches rely on it, as no count is kept.
  static const AFX_MSGMAP_ENTRY entries[] = {{AFX_MSG_NONE, 0, 0, nullptr}};
  // The null base link makes this the root, where each walk over the maps ends.
  static const AFX_MSGMAP map = {nullptr, &entries[0], "CCmdTarget"};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nID, const AFX_MSGMAP** ppMap) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage != AFX_MSG_NONE; ++e) {
      // An entry covers the IDs from nID to nLastID, both included. Within one table the first
      // match wins.
      if (e->nMessage == nMessage && nID >= e->nID && nID <= e->nLastID) {
        if (ppMap != nullptr) *ppMap = map;
        return e;
      }
    }
  }
  return nullptr;
}

// Uses the query form of OnCmdMsg, so no handler runs; null means that nothing would take the
// command.
const char* CCmdTarget::GetCommandHandlerClass(UINT nID) {
  AFX_CMDHANDLERINFO info;
  if (!OnCmdMsg(nID, CN_COMMAND, nullptr, &info)) return nullptr;
  return info.lpszClassName;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindCommandEntry(UINT nID, const AFX_MSGMAP** ppMap) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nMessage != AFX_MSG_NONE; ++e) {
      // Both command kinds are searched in one pass, so their order in the table decides between
      // them.
      bool command = e->nMessage == AFX_MSG_COMMAND || e->nMessage == AFX_MSG_COMMAND_EX;
      if (command && nID >= e->nID && nID <= e->nLastID) {
        if (ppMap != nullptr) *ppMap = map;
        return e;
      }
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  const AFX_MSGMAP* map = nullptr;
  if (nCode == CN_UPDATE_COMMAND_UI) {
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(AFX_MSG_UPDATE_UI, nID, &map);
    if (e == nullptr) return FALSE;
    // A query returns before pExtra is used, so it may pass null there.
    if (pHandlerInfo != nullptr) {
      pHandlerInfo->pTarget = this;
      pHandlerInfo->lpszClassName = map->lpszClassName;
      return TRUE;
    }
    auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
    auto pfn = AfxPmsgCast<void (CCmdTarget::*)(CCmdUI*)>(e->pfn);
    // A rule that calls ContinueRouting leaves the decision to the rest of the route.
    pCmdUI->m_bContinueRouting = FALSE;
    (this->*pfn)(pCmdUI);
    // FALSE when the handler asked for routing to go on. The flag is then cleared so that the
    // request does not linger in the shared CCmdUI.
    BOOL decided = !pCmdUI->m_bContinueRouting;
    pCmdUI->m_bContinueRouting = FALSE;
    return decided;
  }
  // Any code other than the update one is treated as a command.
  const AFX_MSGMAP_ENTRY* e = FindCommandEntry(nID, &map);
  if (e == nullptr) return FALSE;
  if (pHandlerInfo != nullptr) {
    pHandlerInfo->pTarget = this;
    pHandlerInfo->lpszClassName = map->lpszClassName;
    return TRUE;
  }
  // This kind of handler decides for itself: by returning FALSE it reports the command as not
  // handled. A plain handler counts as having handled it.
  if (e->nMessage == AFX_MSG_COMMAND_EX) return (this->*AfxPmsgCast<BOOL (CCmdTarget::*)(UINT)>(e->pfn))(nID);
  (this->*(e->pfn))();
  return TRUE;
}

// Qt stacks override cursors, so nested waits work if each has its own EndWaitCursor.
void CCmdTarget::BeginWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

void CCmdTarget::EndWaitCursor() {
  // An EndWaitCursor with no override cursor in place does nothing.
  if (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
}
