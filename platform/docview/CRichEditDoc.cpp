#include "platform/docview/CRichEditDoc.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/app/CWinApp.h"
#include "platform/core/SafeSave.h"
#include "platform/docview/CRichEditView.h"
#include "platform/editor/CRichEditCtrl.h"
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
  else
    v->GetRichEditCtrl().StreamInBytes(ar.Bytes());
}

namespace {

// What a path names when it is not a regular file; empty for a regular or a missing one.
// Opening a pipe waits for a writer and reading a device may never end, so these are
// refused before the file is opened.
QString NotARegularFile(const QString& path) {
#ifdef _WIN32
  const QFileInfo info(path);
  if (!info.exists() || info.isFile()) return {};
  return info.isDir() ? QStringLiteral("it is a folder, not a regular file")
                      : QStringLiteral("it is not a regular file");
#else
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (::stat(native.constData(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return QStringLiteral("it is a folder, not a regular file");
  if (S_ISFIFO(st.st_mode)) return QStringLiteral("it is a named pipe, not a regular file");
  if (S_ISSOCK(st.st_mode)) return QStringLiteral("it is a socket, not a regular file");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QStringLiteral("it is a device, not a regular file");
  return QStringLiteral("it is not a regular file");
#endif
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
  QString path = FromPath(lpszPathName ? lpszPathName : "");
  QFile file(path);
  QString reason = NotARegularFile(path);
  std::string bytes;
  if (reason.isEmpty() && !file.open(QIODevice::ReadOnly)) reason = file.errorString();
  if (reason.isEmpty()) {
    // Taken before reading: a change made while the file is read counts as a change.
    RememberFile(lpszPathName);
    // Read straight into the buffer that goes to the editor: one copy of a large map.
    qint64 size = file.size();
    if (size > 0 && !file.isSequential()) {
      bytes.resize(static_cast<std::size_t>(size));
      qint64 got = file.read(bytes.data(), size);
      if (got < 0) {
        reason = file.errorString();
      } else {
        bytes.resize(static_cast<std::size_t>(got));
        // A file that grew meanwhile, or one whose size the system does not tell.
        QByteArray rest = file.readAll();
        bytes.append(rest.constData(), static_cast<std::size_t>(rest.size()));
      }
    } else {
      QByteArray all = file.readAll();
      bytes.assign(all.constData(), static_cast<std::size_t>(all.size()));
    }
    if (reason.isEmpty() && file.error() != QFileDevice::NoError) reason = file.errorString();
  }
  if (!reason.isEmpty()) {
    std::string msg = "Cannot open " + ToUtf8Text(QDir::toNativeSeparators(path)) + ":\n" + ToUtf8Text(reason) + ".";
    AfxMessageBox(msg.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  CArchive ar(CArchive::load, std::move(bytes));
  Serialize(ar);
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CRichEditDoc::OnSaveDocument(LPCTSTR lpszPathName) {
  CArchive ar(CArchive::store);
  Serialize(ar);
  std::string error;
  if (!SafeSaveFile(lpszPathName ? lpszPathName : "", ar.StoredBytes(), &error)) {
    AfxMessageBox(error.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  RememberFile(lpszPathName);
  SetModifiedFlag(FALSE);
  return TRUE;
}
