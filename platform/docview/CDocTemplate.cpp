/*
 * Ties a document, frame and view class to one resource id and creates the objects from their
 * runtime classes. Opening makes the document first, then its frame, then fills the document, and
 * updates the frame last. The base class walks documents through GetFirstDocPosition and
 * GetNextDoc, which CMultiDocTemplate answers from m_docList; each listed document also points
 * back to its template, so both sides must change together.
 */
#include "platform/docview/CDocTemplate.h"

#include <QFileInfo>

#include "platform/app/CWinApp.h"
#include "platform/docview/CDocument.h"
#include "platform/docview/CView.h"
#include "platform/frames/CFrameWnd.h"
#include "platform/qt/QtText.h"
#include "platform/resources/ResourceRecords.h"

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
  m_strDocStrings = AfxLoadString(nIDResource);
}

CDocTemplate::~CDocTemplate() = default;

// The string is a list of fields split by newlines: for "A\nB\nC", index 1 skips one newline and
// gives "B". Too few fields give FALSE and an empty rString; a field that is present but empty
// gives TRUE.
BOOL CDocTemplate::GetDocString(std::string& rString, DocStringIndex index) const {
  rString.clear();
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = m_strDocStrings.find('\n', start);
    if (start == std::string::npos) return FALSE;
    ++start;
  }
  std::size_t end = m_strDocStrings.find('\n', start);
  rString = m_strDocStrings.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  if (pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
  auto* doc = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
  if (doc != nullptr) AddDocument(doc);
  return doc;
}

// The context hands LoadFrame the document and the view class, so the document must exist before
// its frame.
CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*) {
  CCreateContext context;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  auto* frame = dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
  if (frame == nullptr) return nullptr;
  if (!frame->LoadFrame(m_nIDResource, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, AfxGetMainWnd(),
                        &context)) {
    frame->DestroyWindow();
    return nullptr;
  }
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

// Canonical paths resolve links and "..", so two spellings of one file match. They are empty for a
// file that does not exist, hence the absolute path as a second choice on both sides.
CDocument* CDocTemplate::FindOpenDocument(LPCTSTR lpszPathName) const {
  QString wanted = QFileInfo(FromPath(lpszPathName)).canonicalFilePath();
  if (wanted.isEmpty()) wanted = QFileInfo(FromPath(lpszPathName)).absoluteFilePath();
  POSITION pos = GetFirstDocPosition();
  while (pos) {
    CDocument* doc = GetNextDoc(pos);
    if (doc->GetPathName().empty()) continue;
    QFileInfo info(FromPath(doc->GetPathName()));
    QString have = info.canonicalFilePath();
    if (have.isEmpty()) have = info.absoluteFilePath();
    if (have == wanted) return doc;
  }
  return nullptr;
}

// Stops at the first document that refuses; those before it have already been through
// SaveModified.
BOOL CDocTemplate::SaveAllModified() {
  POSITION pos = GetFirstDocPosition();
  while (pos) {
    CDocument* doc = GetNextDoc(pos);
    if (!doc->SaveModified()) return FALSE;
  }
  return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  // Starts again from the front each round because closing is expected to take the document off
  // the list, which would shift any kept position. The loop ends only when the list is empty.
  while (POSITION pos = GetFirstDocPosition()) {
    CDocument* doc = GetNextDoc(pos);
    doc->OnCloseDocument();
  }
}

// ---- multiple documents ------------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                                     const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CMultiDocTemplate::~CMultiDocTemplate() {
  while (!m_docList.empty()) {
    CDocument* doc = m_docList.front();
    m_docList.erase(m_docList.begin());
    // The document is off the list and has no template before it is deleted, so its destructor
    // cannot reach this half-destroyed template through that pointer.
    doc->m_pDocTemplate = nullptr;
    delete doc;
  }
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const {
  // Null means the end, so the position for index 0 has to differ from null or the loops would
  // skip the first document.
  return m_docList.empty() ? nullptr : AfxPositionFromIndex(0);
}

// rPos must not be null on entry. It stands for an index, so removing a document during a walk
// makes later positions point one too far.
CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const {
  std::size_t i = AfxIndexFromPosition(rPos);
  CDocument* doc = m_docList[i];
  rPos = i + 1 < m_docList.size() ? AfxPositionFromIndex(i + 1) : nullptr;
  return doc;
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  m_docList.push_back(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  std::erase(m_docList, pDoc);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  std::string name;
  if (!GetDocString(name, docName) || name.empty()) name = "Untitled";
  // The count goes up before use and is not lowered on closing: at 2, with no name in the
  // resource, the next title is "Untitled3".
  pDocument->SetTitle((name + std::to_string(++m_nUntitledCount)).c_str());
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* doc = CreateNewDocument();
  if (doc == nullptr) return nullptr;
  CFrameWnd* frame = CreateNewFrame(doc, nullptr);
  if (frame == nullptr) {
    delete doc;
    return nullptr;
  }
  // A null path asks for a new, untitled document.
  if (lpszPathName == nullptr) {
    SetDefaultTitle(doc);
    if (!doc->OnNewDocument()) {
      frame->DestroyWindow();
      return nullptr;
    }
  } else {
    if (!doc->OnOpenDocument(lpszPathName)) {
      // The document told the user why; no window of it remains.
      frame->DestroyWindow();
      return nullptr;
    }
    // The path is set only after loading succeeded.
    doc->SetPathName(lpszPathName, TRUE);
  }
  // Runs last, so that the frame's first update finds the document filled and titled.
  InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}
