// The map open and save dialogs, set up in one place for both.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs/CFileDialog.h"

class CDocTemplate;

// A file dialog for maps: the base flags, the title nIDSTitle, one filter pair per
// template (the first template's made the default) and the all-files pair, starting in
// the settings' default map directory. The texts its record points at live as long as
// the object; the caller adds flags, the owner or the name buffer, then runs Dialog().
class CMapFileDialog {
 public:
  CMapFileDialog(BOOL bOpenFileDialog, UINT nIDSTitle, const std::vector<CDocTemplate*>& templates);
  CMapFileDialog(const CMapFileDialog&) = delete;
  CMapFileDialog& operator=(const CMapFileDialog&) = delete;

  CFileDialog& Dialog() { return m_dlg; }

 private:
  CFileDialog m_dlg;
  std::string m_title;
  std::string m_filter;
  std::string m_defaultExt;
  std::string m_initialDir;
};
