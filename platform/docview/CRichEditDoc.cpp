#include "platform/docview/CRichEditDoc.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "platform/core/InputFile.h"
#include "platform/core/OpenMemory.h"
#include "platform/core/SafeSave.h"
#include "platform/docview/CRichEditView.h"
#include "platform/editor/CRichEditCtrl.h"
#include "platform/editor/LongLines.h"
#include "platform/qt/QtText.h"

CRichEditDoc::CRichEditDoc() = default;

CRichEditDoc::~CRichEditDoc() = default;

CRichEditView* CRichEditDoc::GetView() const {
  for (CView* v : m_views)
    if (auto* rv = dynamic_cast<CRichEditView*>(v)) return rv;
  return nullptr;
}

BOOL CRichEditDoc::IsModified() {
  CRichEditView* v = GetView();
  return v ? v->GetRichEditCtrl().GetModify() : m_bModified;
}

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
    ar.LendBytes(v->GetRichEditCtrl().GetBufferView());
  else if (const CArchive::PieceReader* read = ar.LoadedPieces())
    v->GetRichEditCtrl().StreamInPieces(ar.LoadedPieceBytes(), *read);
  else
    v->GetRichEditCtrl().StreamInBytes(ar.LoadedBytes());
}

namespace {

std::string Megabytes(std::uint64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
  return text;
}

// Why a map is not opened when the memory it would take is not there; empty when it is.
// Without bytes the size alone tells, before a byte is read.
std::string TooLargeToOpen(std::uint64_t size, const std::string_view* bytes) {
  const std::uint64_t budget = MemoryForOpening();
  // Lines are looked for only when one line of the whole size would not fit.
  if (bytes != nullptr && MemoryToOpen(size, size) <= budget) return {};
  const std::uint64_t longest = bytes != nullptr ? longlines::LongLineLength(*bytes) : 0;
  if (MemoryToOpen(size, longest) <= budget) return {};
  std::string why = "it is " + Megabytes(size);
  if (longest > 0) why += " with a line of " + Megabytes(longest);
  return why + ", which would take about " + Megabytes(MemoryToOpen(size, longest)) + " of memory to open, and only " +
         Megabytes(budget) + " can be given to it";
}

QString AbsolutePath(const std::string& path) { return QFileInfo(FromPath(path)).absoluteFilePath(); }

}  // namespace

void CRichEditDoc::RememberFile(const std::string& path) {
  m_strStampPath = ToPath(AbsolutePath(path));
  m_stamp = AfxGetFileStamp(path.c_str());
}

BOOL CRichEditDoc::IsFileChangedOnDisk() const {
  if (m_strStampPath.empty() || m_strPathName.empty() || ToPath(AbsolutePath(m_strPathName)) != m_strStampPath)
    return FALSE;
  const AfxFileStamp now = AfxGetFileStamp(m_strPathName.c_str());
  return now.known && m_stamp.known && now != m_stamp ? TRUE : FALSE;
}

BOOL CRichEditDoc::OnOpenDocument(LPCTSTR lpszPathName) {
  m_strFileError.clear();
  const std::string path = lpszPathName ? lpszPathName : "";
  InputFile file;
  std::string reason;
  // Read in pieces straight into the editor when no line of the file could make it too
  // large; otherwise read whole first, and its longest line tells.
  bool inPieces = false;
  // Taken before reading: a change made while the file is read counts as a change.
  if (file.OpenToRead(path, &reason)) {
    m_strStampPath = ToPath(AbsolutePath(path));
    m_stamp = file.Stamp();
    reason = TooLargeToOpen(file.SizeToRead(), nullptr);
    inPieces = reason.empty() && MemoryToOpen(file.SizeToRead(), file.SizeToRead()) <= MemoryForOpening();
    if (reason.empty() && !inPieces && file.ReadAll(&reason)) {
      const std::string_view bytes = file.Bytes();
      reason = TooLargeToOpen(bytes.size(), &bytes);
    }
  }
  auto fail = [&]() {
    m_strFileError = "Cannot open " + ToUtf8Text(QDir::toNativeSeparators(FromPath(path))) + ":\n" + reason + ".";
    return FALSE;
  };
  if (!reason.empty()) return fail();
  // The file's bytes go to the editor, which keeps the one copy of them.
  CArchive ar(CArchive::load);
  if (inPieces)
    ar.LendPieces(file.SizeToRead(), [&](const std::function<void(std::string_view)>& put) {
      if (!file.ReadInPieces(put, &reason) && reason.empty()) reason = "it could not be read";
    });
  else
    ar.LendBytes(file.Bytes());
  Serialize(ar);
  if (!reason.empty()) return fail();  // the window with what was read goes with the failure
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CRichEditDoc::OnSaveDocument(LPCTSTR lpszPathName) {
  CArchive ar(CArchive::store);
  Serialize(ar);
  m_strFileError.clear();
  if (!SafeSaveFile(lpszPathName ? lpszPathName : "", ar.StoredBytes(), &m_strFileError)) return FALSE;
  m_strFileError.clear();
  RememberFile(lpszPathName);
  SetModifiedFlag(FALSE);
  return TRUE;
}
