// The map open and save dialogs: their common set-up, and the file name prompt of the
// save dialogs.
#include "doc/MapFileDialogs.h"

#include <algorithm>

#include "app/GlyndoraApp.h"
#include "doc/FilterList.h"
#include "doc/GlyndoraDoc.h"
#include "platform/docview/CDocTemplate.h"
#include "platform/resources/ResourceRecords.h"

CMapFileDialog::CMapFileDialog(BOOL bOpenFileDialog, UINT nIDSTitle, const std::vector<CDocTemplate*>& templates)
    : m_dlg(bOpenFileDialog, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr),
      m_title(AfxLoadString(nIDSTitle)),
      m_initialDir(GetGlyndoraApp()->GetSettings()->GetDefMapDir()) {
  // Every template's pair; only the first template may set the default.
  bool bFirst = true;
  for (CDocTemplate* pTemplate : templates) {
    AppendFilterSuffix(m_filter, m_dlg.m_ofn, pTemplate, bFirst ? &m_defaultExt : nullptr);
    bFirst = false;
  }
  CloseFilterList(m_filter, m_dlg.m_ofn);
  m_dlg.m_ofn.lpstrFilter = m_filter.c_str();
  m_dlg.m_ofn.lpstrTitle = m_title.c_str();
  m_dlg.m_ofn.lpstrInitialDir = m_initialDir.c_str();
}

BOOL CGlyndoraDoc::PromptMapFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                     CDocTemplate* pTemplate) {
  CMapFileDialog mapDialog(bOpenFileDialog, nIDSTitle, {pTemplate});
  CFileDialog& dlgFile = mapDialog.Dialog();
  dlgFile.m_ofn.Flags |= lFlags;

  // The name buffer holds at least MAX_PATH characters, and the whole proposed name
  // when it is longer: a long name is neither cut nor written past the buffer.
  std::vector<char> buffer(std::max<std::size_t>(MAX_PATH, fileName.size() + 1), '\0');
  std::copy(fileName.begin(), fileName.end(), buffer.begin());
  dlgFile.m_ofn.lpstrFile = buffer.data();
  dlgFile.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());

  const bool ok = dlgFile.DoModal() == IDOK;
  // The chosen path in full (the buffer only holds what fits); on Cancel the buffer's name.
  fileName = ok ? dlgFile.GetPathName() : std::string(buffer.data());
  return ok;
}
