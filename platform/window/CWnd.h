// A window of the library. It owns its Qt widget; the widget forwards events to it.
#pragma once

#include <string>

#include "platform/base/CCmdTarget.h"
#include "platform/window/Gdi.h"

class QWidget;

// Button messages the program sends to dialog controls.
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;

class CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;

  QWidget* GetWidget() const { return m_pWidget; }
  // Takes a widget; with bOwns the window deletes it when destroyed.
  void AttachWidget(QWidget* pWidget, bool bOwns);
  QWidget* DetachWidget();

  virtual BOOL SetWindowText(LPCTSTR lpszString);
  virtual void GetWindowText(std::string& rString) const;
  std::string GetWindowText() const;

  virtual CWnd* GetDlgItem(int nID) const;
  int GetDlgCtrlID() const { return m_nID; }
  void SetDlgCtrlID(int nID) { m_nID = nID; }

  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL ShowWindow(int nCmdShow);
  void UpdateWindow();
  BOOL RedrawWindow(const void* lpRectUpdate = nullptr, const void* prgnUpdate = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  CWnd* SetFocus();

  CDC* GetDC();
  int ReleaseDC(CDC* pDC);

  virtual LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  virtual BOOL DestroyWindow();

  // Window messages, dispatched through the message table.
  int SendCreate(LPCREATESTRUCT lpCreateStruct);
  void SendDestroy();
  HBRUSH SendCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

  // The default handlers.
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

  // Called by the widget when it goes away underneath us.
  void OnWidgetDestroyed();

 protected:
  QWidget* m_pWidget = nullptr;
  bool m_bOwnsWidget = false;
  bool m_bDestroyed = false;
  int m_nID = 0;
};

#define ON_WM_CREATE() \
  {AFX_MSG_CREATE, 0, 0, AfxPmsgCast<AFX_PMSG>(static_cast<int (CWnd::*)(LPCREATESTRUCT)>(&ThisClass::OnCreate))},
#define ON_WM_DESTROY() {AFX_MSG_DESTROY, 0, 0, static_cast<AFX_PMSG>(&ThisClass::OnDestroy)},
#define ON_WM_CTLCOLOR()   \
  {AFX_MSG_CTLCOLOR, 0, 0, \
   AfxPmsgCast<AFX_PMSG>(static_cast<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(&ThisClass::OnCtlColor))},
