#include "platform/docview/CRichEditDoc.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/app/CWinApp.h"
#include "platform/core/SafeSave.h"
#ifndef _WIN32
#include "platform/core/CheckedOpen.h"
#endif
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

#ifdef _WIN32

// Reads the file's bytes; the reason when it cannot be read. A folder or what else is not a
// regular file is refused before it is opened: a pipe waits for a writer, a device may
// never end.
QString ReadMapFile(const std::string& name, std::string& bytes, AfxFileStamp& stamp) {
  const QString path = FromPath(name);
  const QFileInfo info(path);
  if (info.exists() && info.isDir()) return QStringLiteral("it is a folder, not a regular file");
  if (info.exists() && !info.isFile()) return QStringLiteral("it is not a regular file");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return file.errorString();
  // Taken before reading: a change made while the file is read counts as a change.
  stamp = AfxGetFileStamp(name.c_str());
  QByteArray all = file.readAll();
  if (file.error() != QFileDevice::NoError) return file.errorString();
  bytes.assign(all.constData(), static_cast<std::size_t>(all.size()));
  return {};
}

#else

QString KindText(mode_t mode) {
  if (S_ISDIR(mode)) return QStringLiteral("it is a folder, not a regular file");
  if (S_ISFIFO(mode)) return QStringLiteral("it is a named pipe, not a regular file");
  if (S_ISSOCK(mode)) return QStringLiteral("it is a socket, not a regular file");
  if (S_ISCHR(mode) || S_ISBLK(mode)) return QStringLiteral("it is a device, not a regular file");
  return QStringLiteral("it is not a regular file");
}

// Reads the file's bytes through one descriptor, opened without following a link at its
// final name (its own links are followed first) and checked to be the file looked at;
// the reason when it cannot be read. What is not a regular file is refused before it is
// opened: a pipe waits for a writer, a device may never end.
QString ReadMapFile(const std::string& name, std::string& bytes, AfxFileStamp& stamp) {
  std::string target;
  std::string why;
  if (!FollowFinalLinks(name, &target, &why)) return FromUtf8Text(why);
  const CheckedOpen opened = OpenRegularFile(target, O_RDONLY, "read-open");
  if (opened.notRegular) return KindText(opened.st.st_mode);
  if (opened.replaced) return QStringLiteral("it was replaced by another file while it was being opened");
  if (opened.fd < 0) return QString::fromLocal8Bit(std::strerror(opened.error));
  // Taken before reading: a change made while the file is read counts as a change.
  stamp = StampOf(opened.st);
  int error = 0;
  const bool read = ReadWhole(opened.fd, std::size_t(opened.st.st_size), &bytes, &error);
  ::close(opened.fd);
  return read ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

#endif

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
  const std::string name = lpszPathName ? lpszPathName : "";
  std::string bytes;
  AfxFileStamp stamp;
  const QString reason = ReadMapFile(name, bytes, stamp);
  if (!reason.isEmpty()) {
    std::string msg =
        "Cannot open " + ToUtf8Text(QDir::toNativeSeparators(FromPath(name))) + ":\n" + ToUtf8Text(reason) + ".";
    AfxMessageBox(msg.c_str(), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  m_strStampPath = ToPath(AbsolutePath(name));
  m_stamp = stamp;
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
