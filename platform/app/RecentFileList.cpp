/*
 * Keeps a bounded list of file paths, newest first, and turns each into menu text. The list lives
 * in memory: ReadList fills it from numbered entries of a profile section and WriteList puts it
 * back under the same names, while Add and Remove touch memory only. Indices count from 0 here,
 * but entry names and menu numbers count from 1.
 */
#include "platform/app/RecentFileList.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "platform/app/ProfileStore.h"
#include "platform/qt/QtText.h"

namespace {

// The format is a printf format taking one int; a name longer than 63 characters is cut to fit the
// buffer.
std::string EntryName(const std::string& format, int i) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format.c_str(), i);
  return buf;
}

// Relative paths are resolved against the current directory first. The files need not exist, and
// symbolic links are not followed.
bool SamePath(const std::string& a, const std::string& b) {
  return QFileInfo(FromPath(a)).absoluteFilePath() == QFileInfo(FromPath(b)).absoluteFilePath();
}

// A path longer than the menu shows, as the platform shortens it: the root, "...", then as
// many of the last folders as fit before the whole file name; a name that is itself too
// long is shown alone.
QString AbbreviatedPath(const QString& path, int maxLength) {
  if (path.size() <= maxLength) return path;
  const QChar sep = QDir::separator();
  const qsizetype nameStart = path.lastIndexOf(sep) + 1;
  const QString name = path.mid(nameStart);
  const qsizetype rootEnd = path.indexOf(sep) + 1;
  const QString root = path.left(rootEnd) + QStringLiteral("...");
  // The 1 is the separator before the name. Past this check, root plus the last separator and name
  // is known to fit, which makes it a valid fallback below.
  if (root.size() + 1 + name.size() > maxLength) return name;
  // The shortest tail starting at a separator that still fits.
  qsizetype best = nameStart - 1;
  for (qsizetype at = path.indexOf(sep, rootEnd); at >= 0 && at < nameStart; at = path.indexOf(sep, at + 1)) {
    // Tails get shorter as the search moves right, so the first that fits keeps the most folders.
    // With a limit of 30, "/home/user/projects/demo/notes.txt" (34) fails at "/user" with 4 + 29
    // and fits at "/projects" with 4 + 24, giving "/.../projects/demo/notes.txt".
    if (root.size() + (path.size() - at) <= maxLength) {
      best = at;
      break;
    }
  }
  return root + path.mid(best);
}

// The longest path the menu shows whole.
constexpr int kMaxShownLength = 30;

}  // namespace

CRecentFileList::CRecentFileList(const char* lpszSection, const char* lpszEntryFormat, int nSize)
    : m_strSection(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(nSize) {}

void CRecentFileList::Add(const std::string& path) {
  if (path.empty() || m_nSize <= 0) return;
  for (std::size_t i = 0; i < m_files.size(); ++i) {
    if (SamePath(m_files[i], path)) {
      m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  m_files.insert(m_files.begin(), path);
  // The oldest path drops off the end.
  if (static_cast<int>(m_files.size()) > m_nSize) m_files.resize(static_cast<std::size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex) {
  if (nIndex >= 0 && nIndex < GetSize()) m_files.erase(m_files.begin() + nIndex);
}

// nIndex is not checked and must be from 0 to GetSize() - 1.
std::string CRecentFileList::GetDisplayName(int nIndex) const {
  QString shown =
      AbbreviatedPath(QDir::toNativeSeparators(FromPath(m_files[static_cast<std::size_t>(nIndex)])), kMaxShownLength);
  // A single ampersand would mark a menu shortcut. Doubling comes after shortening, so the extra
  // characters do not count against the limit.
  shown.replace(QLatin1Char('&'), QLatin1String("&&"));
  std::string text(1, '&');
  text.append(std::to_string(nIndex + 1)).append(1, ' ').append(ToUtf8Text(shown));
  return text;
}

void CRecentFileList::ReadList(const ProfileStore& store) {
  m_files.clear();
  for (int i = 1; i <= m_nSize; ++i) {
    // Missing or empty entries are skipped and the gap closes: with only entries 1 and 3 stored,
    // they become indices 0 and 1.
    auto v = store.ReadString(m_strSection, EntryName(m_strEntryFormat, i));
    if (v && !v->empty()) m_files.push_back(*v);
  }
}

void CRecentFileList::WriteList(ProfileStore& store) const {
  // Goes through all m_nSize names, not just those in use, so that entries left from a longer list
  // are removed and do not return at the next ReadList.
  for (int i = 1; i <= m_nSize; ++i) {
    std::string name = EntryName(m_strEntryFormat, i);
    if (i <= GetSize())
      store.WriteString(m_strSection, name, m_files[static_cast<std::size_t>(i - 1)]);
    else
      store.Remove(m_strSection, name);
  }
}
