// The common file dialog: choose files to open, or a name to save under, from the
// settings record OPENFILENAME that the caller fills.
#pragma once

#include <string>
#include <vector>

#include "platform/base/AfxTypes.h"

class CWnd;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  CWnd* hwndOwner = nullptr;
  // Pairs of label and patterns ("*.map;*.txt"), each text followed by a NUL, and one
  // more NUL at the end.
  LPCTSTR lpstrFilter = nullptr;
  LPTSTR lpstrCustomFilter = nullptr;
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;  // from 1; also the filter chosen when the dialog ends with OK
  // The proposed name on the way in; on OK the chosen path (several files: the directory
  // and each name, NUL-separated, with a final NUL) when it fits in nMaxFile characters.
  LPTSTR lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  LPTSTR lpstrFileTitle = nullptr;
  DWORD nMaxFileTitle = 0;
  LPCTSTR lpstrInitialDir = nullptr;
  LPCTSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;
  WORD nFileExtension = 0;
  LPCTSTR lpstrDefExt = nullptr;  // without the dot: "map"
};

class CFileDialog {
 public:
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr);
  virtual ~CFileDialog();
  CFileDialog(const CFileDialog&) = delete;  // the record points into the object
  CFileDialog& operator=(const CFileDialog&) = delete;

  // Runs the dialog: IDOK when the user confirmed a choice, IDCANCEL otherwise.
  virtual INT_PTR DoModal();

  // The chosen files, in the dialog's order, each as a full path. Every chosen file is
  // listed, however long the paths are together.
  POSITION GetStartPosition() const;
  std::string GetNextPathName(POSITION& pos) const;
  // The first chosen file's full path, whatever its length.
  std::string GetPathName() const;

  OPENFILENAME m_ofn;

 protected:
  BOOL m_bOpenFileDialog;
  std::string m_strFilter;  // the filter given to the constructor, '|' turned into NULs
  std::string m_strDefExt;
  std::vector<char> m_szFileName;  // the record's own name buffer
  std::vector<std::string> m_paths;
};
