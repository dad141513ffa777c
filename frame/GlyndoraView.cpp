// The map view's creation, updates and message table. Its Tools handlers and
// ApplyAppearance live elsewhere: frame/GlyndoraView.h lists where.
#include "frame/GlyndoraView.h"

#include "doc/GlyndoraDoc.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CGlyndoraView, CRichEditView)

BEGIN_MESSAGE_MAP(CGlyndoraView, CRichEditView)
  ON_WM_DESTROY()
  ON_COMMAND(ID_TOOLS_NUMBERBRUSHES, CGlyndoraView::OnToolsNumberBrushes)
  ON_COMMAND(ID_TOOLS_GOTOBRUSH, CGlyndoraView::OnToolsGoToBrush)
  ON_COMMAND(ID_TOOLS_GOTOLINE, CGlyndoraView::OnToolsGoToLine)
  ON_COMMAND(ID_TOOLS_COMPILERMESSAGES, CGlyndoraView::OnToolsCompilerMessages)
  ON_COMMAND(ID_TOOLS_NEXTMESSAGE, CGlyndoraView::OnToolsNextMessage)
  ON_COMMAND(ID_TOOLS_PREVMESSAGE, CGlyndoraView::OnToolsPrevMessage)
END_MESSAGE_MAP()

CGlyndoraView::CGlyndoraView() = default;

CGlyndoraView::~CGlyndoraView() = default;

CGlyndoraDoc* CGlyndoraView::GetDocument() const { return static_cast<CGlyndoraDoc*>(m_pDocument); }

BOOL CGlyndoraView::PreCreateWindow(CREATESTRUCT& cs) { return CRichEditView::PreCreateWindow(cs); }

void CGlyndoraView::OnInitialUpdate() {
  CRichEditView::OnInitialUpdate();
  ApplyAppearance();
  // Every line of the map is one line on screen: the text tools rely on it.
  m_nWordWrap = WrapNone;
  WrapChanged();
  WatchPlace();
}

void CGlyndoraView::OnUpdate(CView*, LPARAM, CCmdTarget*) {}

void CGlyndoraView::OnDestroy() {
  // The editor holds no embedded objects, so there is no in-place item to deactivate.
  ClearPlace();
  CRichEditView::OnDestroy();
}
