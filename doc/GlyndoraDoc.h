// The document of one map: its text is the view's, read and written as plain bytes.
// Defined in: doc/GlyndoraDoc.cpp (construction, the message table, OnNewDocument,
// Serialize, OnFileSave, OnFileSaveAs), doc/MapFileSave.cpp (DoFileSave, DoSave),
// doc/MapFileDialogs.cpp (PromptMapFileName), doc/MapFileOpen.cpp (OnOpenDocument).
#pragma once

#include <string>

#include "platform/docview/CRichEditDoc.h"

class CDocTemplate;

class CGlyndoraDoc : public CRichEditDoc {
  DECLARE_DYNCREATE(CGlyndoraDoc)
 public:
  CGlyndoraDoc();
  ~CGlyndoraDoc() override;

  void Serialize(CArchive& ar) override;
  BOOL OnNewDocument() override;
  // Offers back the text from before a save of the map that did not finish, then opens it.
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
  BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
  BOOL DoFileSave() override;

  // Runs one file dialog; fileName is the proposed name in and the chosen path out.
  BOOL PromptMapFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                         CDocTemplate* pTemplate);

  void OnFileSave();
  void OnFileSaveAs();

 protected:
  DECLARE_MESSAGE_MAP()
};
