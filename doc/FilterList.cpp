// The filter list of the map file dialogs.
#include "doc/FilterList.h"

#include "platform/base/StdIds.h"
#include "platform/docview/CDocTemplate.h"
#include "platform/resources/ResourceRecords.h"

void AppendFilterSuffix(std::string& filter, OPENFILENAME& ofn, CDocTemplate* pTemplate, std::string* pstrDefaultExt) {
  std::string strFilterExt;
  std::string strFilterName;
  if (pTemplate == nullptr || !pTemplate->GetDocString(strFilterExt, CDocTemplate::filterExt) || strFilterExt.empty())
    return;
  // Both strings are fetched before anything is changed, so a template lacking either leaves the
  // list and the record as they were.
  if (!pTemplate->GetDocString(strFilterName, CDocTemplate::filterName) || strFilterName.empty()) return;
  if (pstrDefaultExt != nullptr) {
    *pstrDefaultExt = strFilterExt.substr(1);  // ".map" -> "map"
    ofn.lpstrDefExt = pstrDefaultExt->c_str();
    // The index is 1-based and this pair is not counted yet: with no pairs before it, 0 + 1
    // selects the first.
    ofn.nFilterIndex = ofn.nMaxCustFilter + 1;
  }
  filter += strFilterName;
  filter += '\0';
  filter += '*';
  filter += strFilterExt;
  filter += '\0';
  ofn.nMaxCustFilter++;
}

void CloseFilterList(std::string& filter, OPENFILENAME& ofn) {
  filter += AfxLoadString(AFX_IDS_ALLFILTER);
  filter += '\0';
  filter += "*.*";
  // This NUL and the one that ends c_str() together close the list.
  filter += '\0';
  ofn.nMaxCustFilter++;
}
