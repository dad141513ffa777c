// Document templates: make documents, their frames and views from run-time classes.
#pragma once

#include <string>
#include <vector>

#include "platform/base/CCmdTarget.h"
#include "platform/base/CRuntimeClass.h"

class CDocument;
class CFrameWnd;

// Leaves it to a derived class how documents are stored, walked, opened and titled. What it holds
// itself are the resource ids, the strings and the three run-time classes for a document, its
// frame and its view.
class CDocTemplate : public CCmdTarget {
 public:
  enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
  enum Confidence {
    noAttempt,
    maybeAttemptForeign,
    maybeAttemptNative,
    yesAttemptForeign,
    yesAttemptNative,
    yesAlreadyOpen
  };

  CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
               const CRuntimeClass* pViewClass);
  ~CDocTemplate() override;

  virtual BOOL GetDocString(std::string& rString, DocStringIndex index) const;
  void SetContainerInfo(UINT nIDOleInPlaceContainer) { m_nIDContainerResource = nIDOleInPlaceContainer; }

  // A walk starts from GetFirstDocPosition and hands the same variable to GetNextDoc, which takes
  // it by reference so that it can move it on.
  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
  virtual void AddDocument(CDocument* pDoc);
  // ~CDocument calls this when the derived parts of pDoc are already gone, so an override may use
  // pDoc as a plain CDocument at most.
  virtual void RemoveDocument(CDocument* pDoc);

  virtual CDocument* CreateNewDocument();
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual void SetDefaultTitle(CDocument* pDocument) = 0;
  // The open document whose file is lpszPathName, or nullptr.
  CDocument* FindOpenDocument(LPCTSTR lpszPathName) const;
  void CloseAllDocuments(BOOL bEndSession);
  BOOL SaveAllModified();

 protected:
  UINT m_nIDResource;
  // Stays 0 until SetContainerInfo is called.
  UINT m_nIDContainerResource = 0;
  const CRuntimeClass* m_pDocClass;
  const CRuntimeClass* m_pFrameClass;
  const CRuntimeClass* m_pViewClass;
  std::string m_strDocStrings;
};

class CMultiDocTemplate : public CDocTemplate {
 public:
  CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                    const CRuntimeClass* pViewClass);
  ~CMultiDocTemplate() override;

  POSITION GetFirstDocPosition() const override;
  CDocument* GetNextDoc(POSITION& rPos) const override;
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  // Default arguments follow the static type of the call, so bMakeVisible needs the same default
  // here as in CDocTemplate.
  CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  void SetDefaultTitle(CDocument* pDocument) override;

 protected:
  // Plain pointers: a document can delete itself in CDocument::OnCloseDocument, and its destructor
  // then calls RemoveDocument, so closing documents during a walk can change this list.
  std::vector<CDocument*> m_docList;
  UINT m_nUntitledCount = 0;
};

// Positions over library vectors: index + 1, so that nullptr ends the walk.
