#include "platform/dialogs/CFileDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/dialogs/DialogOwner.h"
#include "platform/dialogs/DialogSettingsAside.h"
#include "platform/qt/FileIconsByName.h"
#include "platform/qt/QtText.h"

namespace {

// The text of a NUL-terminated buffer, reading at most nMax characters.
std::string BufferText(const char* p, std::size_t nMax) {
  if (p == nullptr) return {};
  return std::string(p, strnlen(p, nMax));
}

struct Filter {
  QString label;
  QStringList patterns;
};

// The pairs of a NUL-separated filter text: label, patterns, ..., ended by an empty label.
// The patterns of a pair are separated by ';'; "*.*" means every file, also names
// without a dot, so it becomes "*".
std::vector<Filter> ParseFilter(const char* text) {
  std::vector<Filter> filters;
  if (text == nullptr) return filters;
  const char* p = text;
  while (*p != '\0') {
    QString label = FromUtf8Text(p);
    p += std::strlen(p) + 1;
    if (*p == '\0') break;  // a label without patterns ends the list
    QStringList patterns;
    for (const QString& part : FromUtf8Text(p).split(QLatin1Char(';'))) {
      QString pattern = part.trimmed();
      if (pattern.isEmpty()) continue;
      patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    p += std::strlen(p) + 1;
    filters.push_back({label, patterns});
  }
  return filters;
}

// Qt reads a filter's patterns from its last parenthesised part and, with the details
// hidden, shows what comes before it: so the label shows exactly, and its own
// parentheses ("MAP Files (*.map)") are only words.
QString QtFilter(const Filter& f) { return f.label + QStringLiteral(" (") + f.patterns.join(QLatin1Char(' ')) + u')'; }

// Qt's file dialog has no public access to its file-name field, its button box and its
// file-type list, which the record's rules need; they are found by the object names Qt's
// own form gives them. Every reach into those names is here, so a Qt that renames them
// fails in this one place (each part is then missing, and its rule is not applied).
struct ChooserParts {
  QLineEdit* nameEdit = nullptr;
  QDialogButtonBox* buttonBox = nullptr;
  QComboBox* typeCombo = nullptr;
};
ChooserParts PartsOf(const QFileDialog* dlg) {
  return {dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")),
          dlg->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")),
          dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))};
}

// The dialog's icon provider, a base of the dialog made before it and gone after it, so
// that its folder model never asks a provider that is already gone.
struct IconsByName {
  FileIconsByName icons;
};

// Qt's settings for its dialogs, kept aside while the dialog reads them (as it is made) and
// writes them (as it is destroyed): a base made before the dialog and gone after it, so
// that also a dialog that is destroyed while it is shown writes them aside.
class SettingsAside {
 protected:
  SettingsAside() { m_use.emplace(m_aside); }
  void Read() { m_use.reset(); }
  void Destroying() { m_use.emplace(m_aside); }

 private:
  DialogSettingsAside m_aside;
  std::optional<DialogSettingsAside::Use> m_use;
};

// Qt's file dialog with the record's rules where they differ from Qt's: a typed name of
// a file that does not exist may be opened, also among several, and a name in a
// directory that does not exist may be refused. Its lists read no file's contents.
class FileChooser final : private SettingsAside, private IconsByName, public QFileDialog {
 public:
  FileChooser(QWidget* parent, bool bMulti, bool bAllowMissing, bool bPathMustExist)
      : QFileDialog(parent), m_bMulti(bMulti), m_bAllowMissing(bAllowMissing), m_bPathMustExist(bPathMustExist) {
    // Qt's own dialog, made now (with its settings read), not the system's.
    setOption(QFileDialog::DontUseNativeDialog);
    Read();
  }
  ~FileChooser() override { Destroying(); }

  // Lists by name and kind only. Once the dialog is Qt's own (DontUseNativeDialog): before,
  // it may have no folder model to give the provider to.
  void ListWithoutReading() { setIconProvider(&icons); }

  // Keeps the confirm button usable while a name is typed, also the name of a missing
  // file, which Qt refuses when several files may be chosen.
  void KeepConfirmEnabled() {
    const ChooserParts parts = PartsOf(this);
    if (parts.buttonBox == nullptr || parts.nameEdit == nullptr) return;
    m_pConfirm = parts.buttonBox->button(QDialogButtonBox::Open);
    if (m_pConfirm == nullptr) return;
    m_pConfirm->installEventFilter(this);
    // Runs after Qt's own update of the button, which was connected first.
    connect(parts.nameEdit, &QLineEdit::textChanged, this, [this](const QString&) { EnableConfirm(); });
  }

  // Shows the proposed name. A path in an existing folder opens that folder with the name
  // in the field; a path whose folder is gone stays whole in the field (Qt would drop its
  // root and read it against the current folder), so confirming it names exactly that path.
  // The field shows the path as the system writes it; Qt's dialog takes it with slashes.
  void Propose(const QString& proposed) {
    const QString qtPath = QDir::fromNativeSeparators(proposed);
    const QFileInfo info(qtPath);
    QLineEdit* edit = PartsOf(this).nameEdit;
    if (info.isAbsolute() && !info.absoluteDir().exists() && edit != nullptr)
      edit->setText(QDir::toNativeSeparators(QDir::cleanPath(info.absoluteFilePath())));
    else
      selectFile(qtPath);
  }

  // The index of the chosen file type, -1 when it cannot be told.
  int ChosenTypeIndex() const {
    QComboBox* combo = PartsOf(this).typeCombo;
    return combo != nullptr ? combo->currentIndex() : -1;
  }

  // The chosen files as full paths. Opening reads the names box, where Qt's choice keeps
  // only the files that exist; saving takes Qt's choice, with its default extension.
  QStringList ChosenFiles() const {
    if (acceptMode() == QFileDialog::AcceptSave) return selectedFiles();
    QLineEdit* edit = PartsOf(this).nameEdit;
    const QString text = edit != nullptr ? edit->text() : QString();
    QStringList names;
    if (m_bMulti && text.contains(u'"')) {
      // "name1" "name2" ...: every second part is a name.
      const QStringList parts = text.split(u'"');
      for (qsizetype i = 1; i < parts.size(); i += 2)
        if (!parts[i].isEmpty()) names << parts[i];
    } else if (!text.isEmpty()) {
      names << text;
    }
    QStringList files;
    for (QString name : names) {
      if (name == QLatin1String("~") || name.startsWith(QLatin1String("~/"))) name.replace(0, 1, QDir::homePath());
      files << QDir::cleanPath(directory().absoluteFilePath(name));
    }
    return files;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_pConfirm && event->type() == QEvent::EnabledChange) EnableConfirm();
    return QFileDialog::eventFilter(watched, event);
  }

  void accept() override {
    const QStringList files = ChosenFiles();
    if (files.isEmpty()) return;
    // A directory is entered, not chosen.
    if (files.size() == 1 && QFileInfo(files.front()).isDir()) return QFileDialog::accept();
    if (m_bPathMustExist) {
      for (const QString& f : files) {
        QFileInfo info(f);
        if (!info.absoluteDir().exists()) {
          QMessageBox::warning(this, windowTitle(),
                               QStringLiteral("%1\nThe path does not exist.\nCheck the path and try again.")
                                   .arg(QDir::toNativeSeparators(info.absolutePath())));
          return;
        }
      }
    }
    if (acceptMode() == QFileDialog::AcceptOpen && m_bAllowMissing) return QDialog::accept();
    QFileDialog::accept();
  }

 private:
  void EnableConfirm() {
    QLineEdit* edit = PartsOf(this).nameEdit;
    if (m_pConfirm != nullptr && !m_pConfirm->isEnabled() && edit != nullptr && !edit->text().trimmed().isEmpty())
      m_pConfirm->setEnabled(true);
  }

  bool m_bMulti;
  bool m_bAllowMissing;
  bool m_bPathMustExist;
  QPointer<QPushButton> m_pConfirm;
};

QFileDialog::FileMode ModeOf(bool bOpen, bool bMulti, bool bFileMustExist) {
  if (!bOpen) return QFileDialog::AnyFile;
  if (bMulti) return QFileDialog::ExistingFiles;
  return bFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
}

// The record's filters in the dialog, the record's default selected.
void ShowFilters(QFileDialog& dlg, const std::vector<Filter>& filters, DWORD nFilterIndex) {
  if (filters.empty()) return;
  QStringList qtFilters;
  for (const Filter& f : filters) qtFilters << QtFilter(f);
  dlg.setNameFilters(qtFilters);
  std::size_t index = nFilterIndex >= 1 && nFilterIndex <= filters.size() ? nFilterIndex - 1 : 0;
  dlg.selectNameFilter(qtFilters[qsizetype(index)]);
}

// The dialog as the record describes it.
void SetUpChooser(FileChooser& dlg, const OPENFILENAME& ofn, bool bOpen, const std::vector<Filter>& filters) {
  const bool bMulti = bOpen && (ofn.Flags & OFN_ALLOWMULTISELECT) != 0;
  const bool bFileMustExist = bOpen && (ofn.Flags & OFN_FILEMUSTEXIST) != 0;
  dlg.setObjectName(QStringLiteral("CFileDialog"));
  QFileDialog::Options options = QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails;
  if (!bOpen && (ofn.Flags & OFN_OVERWRITEPROMPT) == 0) options |= QFileDialog::DontConfirmOverwrite;
  dlg.setOptions(options);
  dlg.ListWithoutReading();
  dlg.setAcceptMode(bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dlg.setFileMode(ModeOf(bOpen, bMulti, bFileMustExist));
  if (bOpen && !bFileMustExist) dlg.KeepConfirmEnabled();
  if (ofn.lpstrTitle != nullptr) dlg.setWindowTitle(FromUtf8Text(ofn.lpstrTitle));
  // The save dialog adds the extension itself; for opening, an existing file named
  // without a dot is taken as it is (PathsOf).
  if (!bOpen && ofn.lpstrDefExt != nullptr && *ofn.lpstrDefExt != '\0')
    dlg.setDefaultSuffix(FromUtf8Text(ofn.lpstrDefExt));
  ShowFilters(dlg, filters, ofn.nFilterIndex);
  if (ofn.lpstrInitialDir != nullptr && *ofn.lpstrInitialDir != '\0') {
    QString dir = FromPath(ofn.lpstrInitialDir);
    if (QFileInfo(dir).isDir()) dlg.setDirectory(dir);
  }
  std::string proposed = BufferText(ofn.lpstrFile, ofn.nMaxFile);
  if (!proposed.empty()) dlg.Propose(FromPath(proposed));
}

// The chosen files as the program's paths; a name typed for opening without a dot, of a
// file that does not exist, gets the default extension.
std::vector<std::string> PathsOf(const QStringList& chosen, bool bOpen, const std::string& defExt) {
  std::vector<std::string> paths;
  for (QString path : chosen) {
    QFileInfo info(path);
    if (bOpen && !defExt.empty() && !info.exists() && !info.fileName().contains(QLatin1Char('.')))
      path += QLatin1Char('.') + FromUtf8Text(defExt);
    paths.push_back(ToPath(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath())));
  }
  return paths;
}

// The record's buffer: one file as its path, several as the directory and each name,
// NUL-separated, with a final NUL. What does not fit is not cut (a cut path names
// another file): the buffer is emptied and GetPathName / GetNextPathName tell.
void FillRecordBuffer(OPENFILENAME& ofn, const std::vector<std::string>& paths, const QStringList& chosen) {
  if (ofn.lpstrFile == nullptr || ofn.nMaxFile == 0) return;
  std::string image;
  if (paths.size() == 1) {
    image = paths.front();
    std::size_t slash = image.find_last_of(QDir::separator().toLatin1());
    ofn.nFileOffset = WORD(slash == std::string::npos ? 0 : slash + 1);
    std::size_t dot = image.find_last_of('.');
    ofn.nFileExtension = WORD(dot == std::string::npos || dot < ofn.nFileOffset ? 0 : dot + 1);
    image.push_back('\0');
  } else {
    QString dir = QFileInfo(chosen.front()).absolutePath();
    bool bSameDir =
        std::all_of(chosen.begin(), chosen.end(), [&](const QString& p) { return QFileInfo(p).absolutePath() == dir; });
    if (bSameDir) {
      image = ToPath(QDir::toNativeSeparators(dir)) + '\0';
      for (const QString& p : chosen) image += ToPath(QFileInfo(p).fileName()) + '\0';
      image.push_back('\0');
      ofn.nFileOffset = WORD(std::min<std::size_t>(image.find('\0') + 1, 0xFFFF));
      ofn.nFileExtension = 0;
    }
  }
  if (!image.empty() && image.size() <= ofn.nMaxFile)
    std::memcpy(ofn.lpstrFile, image.data(), image.size());
  else
    ofn.lpstrFile[0] = '\0';
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_bOpenFileDialog(bOpenFileDialog), m_szFileName(MAX_PATH, '\0') {
  m_ofn.hwndOwner = pParentWnd;
  m_ofn.Flags = dwFlags;
  if (lpszDefExt != nullptr) {
    m_strDefExt = lpszDefExt;
    m_ofn.lpstrDefExt = m_strDefExt.c_str();
  }
  if (lpszFileName != nullptr) {
    std::size_t n = strnlen(lpszFileName, MAX_PATH - 1);
    std::memcpy(m_szFileName.data(), lpszFileName, n);
  }
  m_ofn.lpstrFile = m_szFileName.data();
  m_ofn.nMaxFile = MAX_PATH;
  if (lpszFilter != nullptr) {
    // "label|patterns|...||" as one text: '|' separates.
    m_strFilter = lpszFilter;
    std::replace(m_strFilter.begin(), m_strFilter.end(), '|', '\0');
    m_strFilter.append(2, '\0');
    m_ofn.lpstrFilter = m_strFilter.c_str();
  }
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
  m_paths.clear();
  const DWORD flags = m_ofn.Flags;
  const std::vector<Filter> filters = ParseFilter(m_ofn.lpstrFilter);
  QStringList chosen;
  int filterIndex = -1;
  int result = QDialog::Rejected;
  {
    QPointer<FileChooser> dlg =
        new FileChooser(DialogOwnerWidget(m_ofn.hwndOwner), m_bOpenFileDialog && (flags & OFN_ALLOWMULTISELECT) != 0,
                        !(m_bOpenFileDialog && (flags & OFN_FILEMUSTEXIST) != 0), (flags & OFN_PATHMUSTEXIST) != 0);
    SetUpChooser(*dlg, m_ofn, m_bOpenFileDialog, filters);
    result = dlg->exec();
    if (dlg.isNull()) return IDCANCEL;
    chosen = dlg->ChosenFiles();
    filterIndex = dlg->ChosenTypeIndex();
    delete dlg;
  }
  if (result != QDialog::Accepted || chosen.isEmpty()) return IDCANCEL;
  m_paths = PathsOf(chosen, m_bOpenFileDialog, m_ofn.lpstrDefExt != nullptr ? m_ofn.lpstrDefExt : "");
  if (filterIndex >= 0 && !filters.empty()) m_ofn.nFilterIndex = DWORD(filterIndex + 1);
  FillRecordBuffer(m_ofn, m_paths, chosen);
  return IDOK;
}

POSITION CFileDialog::GetStartPosition() const { return m_paths.empty() ? nullptr : AfxPositionFromIndex(0); }

std::string CFileDialog::GetNextPathName(POSITION& pos) const {
  if (pos == nullptr || AfxIndexFromPosition(pos) >= m_paths.size()) {
    pos = nullptr;
    return {};
  }
  std::size_t i = AfxIndexFromPosition(pos);
  pos = i + 1 < m_paths.size() ? AfxPositionFromIndex(i + 1) : nullptr;
  return m_paths[i];
}

std::string CFileDialog::GetPathName() const {
  if (!m_paths.empty()) return m_paths.front();
  return BufferText(m_ofn.lpstrFile, m_ofn.nMaxFile);
}
