// The user's preferences: editor font, text and background colours and the default
// directory of the map file dialogs, kept in the profile's "Settings" section.
#pragma once

#include <string>

#include "platform/base/AfxTypes.h"

class CAppSettings {
 public:
  CAppSettings();
  virtual ~CAppSettings();

  // Fills the record from the profile; absent values take their defaults.
  void LoadSettings();
  // Writes all four values to the profile.
  void SaveSettings();
  // The map directory when the profile holds none: "C:\My Documents" on Windows, elsewhere
  // the user's documents folder (the home folder when there is none).
  static std::string DefaultMapDir();

  COLORREF GetBgCol() const { return m_crBgCol; }
  COLORREF GetFgCol() const { return m_crFgCol; }
  void SetBgCol(COLORREF cr) { m_crBgCol = cr; }
  void SetFgCol(COLORREF cr) { m_crFgCol = cr; }
  const std::string& GetDefMapDir() const { return m_strDefMapDir; }
  void SetDefMapDir(const char* lpszDir);
  void GetFont(LOGFONT* plf) const;
  void SetFont(const LOGFONT* plf);

 protected:
  LOGFONT m_lfFont;
  std::string m_strDefMapDir;
  COLORREF m_crFgCol;
  COLORREF m_crBgCol;
};
