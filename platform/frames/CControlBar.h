// Control bars: the toolbar and the status bar of a frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/StdIds.h"
#include "platform/window/CWnd.h"

class CFrameWnd;
class QAction;
class QLabel;
class QToolBar;

struct CRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class CControlBar : public CWnd {
 public:
  void EnableDocking(DWORD dwDockStyle);
  DWORD GetBarStyle() const { return m_dwStyle; }
  CFrameWnd* m_pDockSite = nullptr;

 protected:
  DWORD m_dwStyle = 0;
};

class CToolBar : public CControlBar {
 public:
  CToolBar();
  ~CToolBar() override;
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders = {}, UINT nID = AFX_IDW_TOOLBAR);
  BOOL LoadToolBar(UINT nIDResource);
  // Refreshes the enabled and checked states of the buttons along the command route.
  void OnUpdateCmdUI(CCmdTarget* pTarget);
  QToolBar* GetToolBar() const;
  // A button's action; tests click buttons through it.
  QAction* GetButtonAction(UINT nID) const;

 private:
  std::vector<std::pair<UINT, QAction*>> m_buttons;
};

class CStatusBar : public CControlBar {
 public:
  CStatusBar();
  ~CStatusBar() override;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0, UINT nID = AFX_IDW_STATUS_BAR);
  BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
  // The first pane's text, shown at once (repaints at most about every 30 ms).
  void SetPaneText0(const std::string& text);
  // The same for a text with two counts: format holds two %ld. The string is made only when
  // the pane is painted or read, so a command may set one for every line it works on.
  void SetPaneText0Counts(const char* format, long first, long second);
  // A pane's text as shown; tests read the status line with it.
  std::string GetPaneText(int nIndex) const;
  // Sets the text of a pane after the first, one the program keeps (not a lock indicator).
  void SetPaneText(int nIndex, const std::string& text);
  // Fixes a pane's width to that of widest, so that its texts do not move the panes after it.
  void SetPaneWidthFor(int nIndex, const std::string& widest);
  // The index of the pane with that id, or -1.
  int CommandToIndex(UINT nIDFind) const;
  int GetCount() const { return static_cast<int>(m_panes.size()); }
  // Reads the lock states from the windowing system into the indicator panes.
  void UpdateIndicators();
  // Sees every text given to the first pane, throttled or not (tests).
  void SetTextObserver(std::function<void(const std::string&)> observer) { m_observer = std::move(observer); }

 private:
  std::vector<UINT> m_ids;
  std::vector<QLabel*> m_panes;
  std::vector<std::string> m_indicatorTexts;
  // The first pane's text; while m_countsFormat is set, that format with m_counts instead.
  mutable std::string m_text0;
  mutable const char* m_countsFormat = nullptr;
  long m_counts[2] = {0, 0};
  bool m_flushPending = false;
  long long m_lastRepaintMs = -1000;
  long long m_lastClockMs = -1000;
  int m_textsSinceClock = 0;
  int m_clockStride = 1;
  std::function<void(const std::string&)> m_observer;
  void FlushPaneText0();
  void ShowPaneText0();
  void QueueFlushPaneText0();
  const std::string& Text0() const;
};
