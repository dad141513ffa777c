// The file name prompt of the map open and save dialogs.
#include <algorithm>
#include <vector>

#include "app/GlyndoraApp.h"
#include "doc/FilterList.h"
#include "doc/GlyndoraDoc.h"
#include "platform/docview/CDocTemplate.h"
#include "platform/resources/ResourceRecords.h"

BOOL CGlyndoraDoc::PromptMapFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                     CDocTemplate* pTemplate) {
  CFileDialog dlgFile(bOpenFileDialog, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr);
  std::string title = AfxLoadString(nIDSTitle);
  dlgFile.m_ofn.Flags |= lFlags;

  std::string strFilter;
  std::string strDefault;
  AppendFilterSuffix(strFilter, dlgFile.m_ofn, pTemplate, &strDefault);
  CloseFilterList(strFilter, dlgFile.m_ofn);
  dlgFile.m_ofn.lpstrFilter = strFilter.c_str();
  dlgFile.m_ofn.lpstrTitle = title.c_str();

  // The name buffer holds at least MAX_PATH characters, and the whole proposed name
  // when it is longer: a long name is neither cut nor written past the buffer.
  std::vector<char> buffer(std::max<std::size_t>(MAX_PATH, fileName.size() + 1), '\0');
  std::copy(fileName.begin(), fileName.end(), buffer.begin());
  dlgFile.m_ofn.lpstrFile = buffer.data();
  dlgFile.m_ofn.nMaxFile = static_cast<DWORD>(buffer.size());

  std::string initialDir = GetGlyndoraApp()->GetSettings()->GetDefMapDir();
  dlgFile.m_ofn.lpstrInitialDir = initialDir.c_str();

  const bool ok = dlgFile.DoModal() == IDOK;
  // The chosen path in full (the buffer only holds what fits); on Cancel the buffer's name.
  fileName = ok ? dlgFile.GetPathName() : std::string(buffer.data());
  return ok;
}
