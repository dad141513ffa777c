// The rich-edit document: its text lives in its view's control; files are read and
// written as their bytes, unchanged.
#pragma once

#include "platform/CDocument.h"

class CRichEditView;

class CRichEditDoc : public CDocument {
 public:
  CRichEditDoc();
  ~CRichEditDoc() override;

  CRichEditView* GetView() const;
  BOOL IsModified() override;
  void SetModifiedFlag(BOOL bModified = TRUE) override;
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
  BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
  void DeleteContents() override;
  void Serialize(CArchive& ar) override;

  BOOL m_bRTF = FALSE;  // only the plain-text stream exists on this editor
};
