/*
 * Keeps the document in plain text by clearing m_bRTF at construction and before the base class
 * makes or serializes a document, and routes the save commands.
 */
#include "doc/GlyndoraDoc.h"

#include "platform/base/StdIds.h"

IMPLEMENT_DYNCREATE(CGlyndoraDoc, CRichEditDoc)

BEGIN_MESSAGE_MAP(CGlyndoraDoc, CRichEditDoc)
  ON_COMMAND(ID_FILE_SAVE, CGlyndoraDoc::OnFileSave)
  ON_COMMAND(ID_FILE_SAVE_AS, CGlyndoraDoc::OnFileSaveAs)
END_MESSAGE_MAP()

CGlyndoraDoc::CGlyndoraDoc() { m_bRTF = FALSE; }

CGlyndoraDoc::~CGlyndoraDoc() = default;

BOOL CGlyndoraDoc::OnNewDocument() {
  m_bRTF = FALSE;
  return CRichEditDoc::OnNewDocument();
}

void CGlyndoraDoc::Serialize(CArchive& ar) {
  m_bRTF = FALSE;
  CRichEditDoc::Serialize(ar);
}

void CGlyndoraDoc::OnFileSave() { DoFileSave(); }

// The null name makes DoSave ask for one.
void CGlyndoraDoc::OnFileSaveAs() { DoSave(nullptr, TRUE); }
