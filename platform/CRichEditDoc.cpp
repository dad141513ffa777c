/*
 * Ties a document to the rich-edit control of its view: the text stays in that control, so
 * loading, storing, clearing and the modified state go through the first CRichEditView in m_views.
 * Opening reads the file into one byte buffer, hands it through Serialize to the control and then
 * resets the modified flag. Saving runs the other way, from the control to SafeSaveFile. The view
 * has to be attached before a load, or the bytes reach no control.
 */
#include "platform/CRichEditDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/CRichEditView.h"
#include "platform/CWinApp.h"
#include "platform/QtText.h"
#include "platform/core/SafeSave.h"
#include "platform/editor/CRichEditCtrl.h"

CRichEditDoc::CRichEditDoc() = default;

CRichEditDoc::~CRichEditDoc() = default;

CRichEditView* CRichEditDoc::GetView() const {
  for (CView* v : m_views)
    if (auto* rv = dynamic_cast<CRichEditView*>(v)) return rv;
  return nullptr;
}

// While a view exists its control's flag decides and m_bModified is ignored.
BOOL CRichEditDoc::IsModified() {
  CRichEditView* v = GetView();
  return v ? v->GetRichEditCtrl().GetModify() : m_bModified;
}

// Sets both flags, because IsModified reads one or the other depending on whether a view is
// attached.
void CRichEditDoc::SetModifiedFlag(BOOL bModified) {
  m_bModified = bModified;
  if (CRichEditView* v = GetView()) v->GetRichEditCtrl().SetModify(bModified);
}

BOOL CRichEditDoc::OnNewDocument() { return CDocument::OnNewDocument(); }

void CRichEditDoc::DeleteContents() {
  if (CRichEditView* v = GetView()) v->GetRichEditCtrl().StreamInBytes({});
}

void CRichEditDoc::Serialize(CArchive& ar) {
  CRichEditView* v = GetView();
  if (v == nullptr) return;
  if (ar.IsStoring())
    ar.Bytes() = v->GetRichEditCtrl().StreamOutBytes();
  else
    v->GetRichEditCtrl().StreamInBytes(ar.Bytes());
}

BOOL CRichEditDoc::OnOpenDocument(LPCTSTR lpszPathName) {
  QString path = FromPath(lpszPathName ? lpszPathName : "");
  QFileInfo info(path);
  QFile file(path);
  QString reason;
  std::string bytes;
  if (info.isDir()) {
    reason = QStringLiteral("it is a folder, not a file");
  } else if (!file.open(QIODevice::ReadOnly)) {
    reason = file.errorString();
  } else {
    // Read straight into the buffer that goes to the editor: one copy of a large map.
    qint64 size = file.size();
    // A size of 0 or a sequential device does not tell how much there is to read, so those go to
    // readAll below.
    if (size > 0 && !file.isSequential()) {
      bytes.resize(static_cast<std::size_t>(size));
      qint64 got = file.read(bytes.data(), size);
      if (got < 0) {
        reason = file.errorString();
      } else {
        // Cuts the buffer to what arrived: 1000 bytes expected and 900 read leave 900, with no
        // zero bytes at the end.
        bytes.resize(static_cast<std::size_t>(got));
        // A file that grew meanwhile, or one whose size the system does not tell.
        QByteArray rest = file.readAll();
        bytes.append(rest.constData(), static_cast<std::size_t>(rest.size()));
      }
    } else {
      QByteArray all = file.readAll();
      bytes.assign(all.constData(), static_cast<std::size_t>(all.size()));
    }
    // readAll has no failure result of its own, so the file's error state is asked; a reason
    // already found is kept.
    if (reason.isEmpty() && file.error() != QFileDevice::NoError) reason = file.errorString();
  }
  if (!reason.isEmpty()) {
    std::string msg = "Cannot open " + ToLocal8(QDir::toNativeSeparators(path)) + ":\n" + ToLocal8(reason) + ".";
    AfxMessageBox(msg.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  CArchive ar(CArchive::load, std::move(bytes));
  Serialize(ar);
  // Has to follow Serialize, so that filling the control does not leave the new text marked as
  // modified.
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CRichEditDoc::OnSaveDocument(LPCTSTR lpszPathName) {
  CArchive ar(CArchive::store);
  Serialize(ar);
  std::string error;
  // A failed save returns before the flag is reset, so the document still counts as modified.
  if (!SafeSaveFile(lpszPathName ? lpszPathName : "", ar.Bytes(), &error)) {
    AfxMessageBox(error.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}
