// The map view: the text of one map, without word wrap, with the Tools commands.
// Its members live in six files:
//   creation, OnInitialUpdate, OnUpdate, OnDestroy, the message table: frame/GlyndoraView.cpp
//   ApplyAppearance: settings/ApplyAppearance.cpp
//   OnToolsNumberBrushes: tools/NumberBrushesCommand.cpp
//   OnToolsGoToBrush: tools/GoToBrush.cpp
//   OnToolsGoToLine: tools/GoToLine.cpp
//   OnToolsCompilerMessages, OnToolsNextMessage, OnToolsPrevMessage, GoToMessage, ShowMessage:
//     tools/CompilerMessagesCommand.cpp
//   the caret's place in the status bar (WatchPlace, ShowPlace, ClearPlace): frame/CaretPlace.cpp
#pragma once

#include <string>
#include <vector>

#include "platform/docview/CRichEditView.h"
#include "platform/window/IdleTimer.h"
#include "tools/CompilerMessages.h"
#include "tools/numbering/MapStructure.h"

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
  void OnToolsCompilerMessages();
  void OnToolsNextMessage();
  void OnToolsPrevMessage();
  // Selects the opening line of the message's place; past either end of the list, the other end.
  void GoToMessage(int nMessage);
  void ShowMessage(const std::vector<CompilerMessage>& messages, int nMessage);

  // The entity and brush of the caret, as the status bar shows them ("" outside any entity
  // and while the structure is being read again).
  std::string PlaceText() const;
  // The map's structure as the last reading left it, shifted by the edits since.
  const MapStructure& Structure() const { return m_structure; }

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // The last compile log of Compiler Messages, its located messages and the one gone to.
  std::string m_compileLog;
  std::vector<CompilerMessage> m_messages;
  int m_nMessage = -1;
  // Follows the editor's edits and caret moves into the structure and the status bar.
  void WatchPlace();
  void ShowPlace();
  // Empties the pane when this view is the one it shows.
  void ClearPlace();
  void RebuildSoon();

  MapStructure m_structure;
  CIdleTimer m_rebuild;
};
