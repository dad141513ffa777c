// The map view: the text of one map, without word wrap, with the Tools commands.
// Its members live in five files:
//   creation, OnInitialUpdate, OnUpdate, OnDestroy, the message table: frame/GlyndoraView.cpp
//   ApplyAppearance: settings/ApplyAppearance.cpp
//   OnToolsNumberBrushes: tools/NumberBrushesCommand.cpp
//   OnToolsGoToBrush: tools/GoToBrush.cpp
//   OnToolsGoToLine: tools/GoToLine.cpp
#pragma once

#include "platform/docview/CRichEditView.h"

class CGlyndoraDoc;

class CGlyndoraView : public CRichEditView {
  DECLARE_DYNCREATE(CGlyndoraView)
 public:
  CGlyndoraView();
  ~CGlyndoraView() override;

  CGlyndoraDoc* GetDocument() const;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* pSender, LPARAM lHint, CCmdTarget* pHint) override;
  // Styles the editor from the settings' font and colours, keeping selection and modified state.
  void ApplyAppearance();

  void OnDestroy();
  void OnToolsNumberBrushes();
  void OnToolsGoToBrush();
  void OnToolsGoToLine();

 protected:
  DECLARE_MESSAGE_MAP()
};
