// Command targets with static message tables chained to their base's table.
#pragma once

#include "platform/base/AfxTypes.h"

class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;
class CBrush;
// A brush handle of the same type as the system's, which Windows headers declare too;
// CBrush::FromHandle gives the brush back.
struct HBRUSH__;
using HBRUSH = HBRUSH__*;

using AFX_PMSG = void (CCmdTarget::*)();

// Converts between member-function pointer types of one size (the table stores one type).
template <typename To, typename From>
To AfxPmsgCast(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(static_cast<void*>(&to), static_cast<const void*>(&from), sizeof(To));
  return to;
}

// Kinds of message-table entries.
enum AfxMsgKind : UINT {
  AFX_MSG_NONE = 0,
  AFX_MSG_COMMAND,     // command or control notification (BN_CLICKED): void()
  AFX_MSG_COMMAND_EX,  // command that may pass it on: BOOL(UINT), FALSE lets the route go on
  AFX_MSG_UPDATE_UI,   // enabling request: void(CCmdUI*)
  AFX_MSG_CREATE,      // window creation: int(LPCREATESTRUCT)
  AFX_MSG_DESTROY,     // window destruction: void()
  AFX_MSG_CTLCOLOR,    // control colour request: HBRUSH(CDC*, CWnd*, UINT)
  AFX_MSG_EN_CHANGE,   // an edit control's text has changed (typed, pasted or set): void()
  AFX_MSG_LBN_DBLCLK,  // an item of a list box was double-clicked: void()
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nID;
  UINT nLastID;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
  const char* lpszClassName;  // the class that declares this table
};

// Codes for OnCmdMsg.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// Passed to OnCmdMsg to ask whether a handler exists without calling it.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget = nullptr;
  const char* lpszClassName = nullptr;  // the class whose table binds the command
};

class CCmdTarget {
 public:
  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // Handles command nID (nCode CN_COMMAND) or its enabling request (CN_UPDATE_COMMAND_UI,
  // pExtra the CCmdUI). With pHandlerInfo, only tells whether a handler exists.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The first entry of kind nMessage for nID in this object's table chain, or nullptr;
  // ppMap, when given, receives the table that holds it.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nID, const AFX_MSGMAP** ppMap = nullptr) const;
  // The first command entry (plain or one that may pass the command on) for nID.
  const AFX_MSGMAP_ENTRY* FindCommandEntry(UINT nID, const AFX_MSGMAP** ppMap = nullptr) const;

  // The class whose table handles command nID along this object's route, or nullptr when
  // nothing binds it. Runs no handler. The command table test lists handlers with it.
  const char* GetCommandHandlerClass(UINT nID);

  void BeginWaitCursor();
  void EndWaitCursor();

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static constexpr const char* _className = #theClass;                            \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                                   \
  { AFX_MSG_NONE, 0, 0, nullptr }                                                                           \
  }                                                                                                         \
  ;                                                                                                         \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0], _className}; \
  return &messageMap;                                                                                       \
  }

#define ON_COMMAND(id, memberFxn) {AFX_MSG_COMMAND, UINT(id), UINT(id), static_cast<AFX_PMSG>(&memberFxn)},
#define ON_COMMAND_EX(id, memberFxn) \
  {AFX_MSG_COMMAND_EX, UINT(id), UINT(id), AfxPmsgCast<AFX_PMSG>(static_cast<BOOL (CCmdTarget::*)(UINT)>(&memberFxn))},
#define ON_BN_CLICKED(id, memberFxn) ON_COMMAND(id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) {AFX_MSG_EN_CHANGE, UINT(id), UINT(id), static_cast<AFX_PMSG>(&memberFxn)},
#define ON_LBN_DBLCLK(id, memberFxn) {AFX_MSG_LBN_DBLCLK, UINT(id), UINT(id), static_cast<AFX_PMSG>(&memberFxn)},
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
  {AFX_MSG_UPDATE_UI, UINT(id), UINT(id),   \
   AfxPmsgCast<AFX_PMSG>(static_cast<void (CCmdTarget::*)(CCmdUI*)>(&memberFxn))},
