/*
 * Builds the main window's toolbar and status bar while the window is being created. The table of
 * pane IDs sets the order of the status bar, and a pane is then found by its ID, not by a fixed
 * position.
 */
#include "frame/MainFrm.h"

#include "platform/base/StdIds.h"
#include "res/resource.h"

// The status bar's panes: the message pane, the caret's place, then the lock indicators.
static const UINT indicators[] = {
    ID_SEPARATOR, ID_INDICATOR_PLACE, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
};

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND(ID_TOOLS_OPTIONS, CMainFrame::OnToolsOptions)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) { return CMDIFrameWnd::PreCreateWindow(cs); }

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // The base class goes first, since both bars are created as children of this window. Returning
  // -1 here or below makes the window's creation fail.
  if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndToolBar.CreateEx(
          this, TBSTYLE_FLAT,
          WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
          CRect{0, 0, 0, 0}, AFX_IDW_TOOLBAR) ||
      !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
    return -1;
  if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
      !m_wndStatusBar.SetIndicators(indicators, sizeof(indicators) / sizeof(UINT)))
    return -1;
  // The lookup needs the panes that SetIndicators has just set. The sample text reserves room for
  // five digits in each number.
  m_wndStatusBar.SetPaneWidthFor(m_wndStatusBar.CommandToIndex(ID_INDICATOR_PLACE), "Entity 99999, Brush 99999");
  // Bar and frame must both allow docking before the bar is docked.
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  DockControlBar(&m_wndToolBar);
  return 0;
}
