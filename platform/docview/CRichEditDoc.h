// The rich-edit document: its text lives in its view's control; files are read and
// written as their bytes, unchanged.
#pragma once

#include <string>

#include "platform/docview/CDocument.h"
#include "platform/docview/FileAttributes.h"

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

  // Whether the document's file is no longer the one it read or last wrote: its size,
  // modification time or identity differ (another program saved over it). FALSE when
  // the file is gone or was never read or written under the document's path.
  BOOL IsFileChangedOnDisk() const;

  BOOL m_bRTF = FALSE;  // only the plain-text stream exists on this editor

 private:
  void RememberFile(const std::string& path);

  std::string m_strStampPath;  // the file last read or written, as an absolute path
  AfxFileStamp m_stamp;        // and what it was then
};
