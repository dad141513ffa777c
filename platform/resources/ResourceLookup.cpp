// Finding the program's resources by id: strings, menus, accelerators, toolbars, dialogs and images.
#include "platform/resources/ResourceRecords.h"

#include "platform/base/StdIds.h"

namespace {

// Holds spans, not records: the arrays behind them must outlive every lookup and every pointer the
// Find functions return. Until AfxSetResources runs they are empty, and only the library's strings
// are found.
ResourceSet g_resources;

// The library's own texts; the program's string table takes precedence.
constexpr StringRecord kLibraryStrings[] = {
    {AFX_IDS_OPENFILE, "Open"},
    {AFX_IDS_SAVEFILE, "Save As"},
    {AFX_IDS_ALLFILTER, "All Files (*.*)"},
    {AFX_IDS_SAVEFILECOPY, "Save Copy As"},
};

// A linear search: with duplicate ids the first record wins.
template <typename R>
const R* FindById(std::span<const R> records, UINT nID) {
  for (const R& r : records)
    if (r.id == nID) return &r;
  return nullptr;
}

}  // namespace

void AfxSetResources(const ResourceSet& resources) { g_resources = resources; }

BOOL AfxLoadString(UINT nID, std::string& out) {
  if (const StringRecord* s = FindById(g_resources.strings, nID)) {
    out = s->text;
    return TRUE;
  }
  // The span is spelled out because template deduction does not turn an array into one.
  if (const StringRecord* s = FindById(std::span<const StringRecord>(kLibraryStrings), nID)) {
    out = s->text;
    return TRUE;
  }
  out.clear();
  return FALSE;
}

// An unknown id gives an empty string, just as an empty entry does.
std::string AfxLoadString(UINT nID) {
  std::string s;
  AfxLoadString(nID, s);
  return s;
}

void AfxFormatString2(std::string& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2) {
  const std::string format = AfxLoadString(nIDS);
  rString.clear();
  for (std::size_t i = 0; i < format.size(); ++i) {
    // "Close %1?" with "a.map" becomes "Close a.map?". A "%" at the end or before another
    // character is copied as it is. Inserted text is not scanned again, so a "%2" inside lpsz1
    // stays, and a null argument inserts nothing.
    if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == '1' || format[i + 1] == '2')) {
      const LPCTSTR with = format[i + 1] == '1' ? lpsz1 : lpsz2;
      if (with != nullptr) rString += with;
      ++i;
    } else {
      rString.push_back(format[i]);
    }
  }
}

const MenuRecord* AfxFindMenu(UINT nID) { return FindById(g_resources.menus, nID); }
const AccelTableRecord* AfxFindAccelerators(UINT nID) { return FindById(g_resources.accelerators, nID); }
const ToolbarRecord* AfxFindToolbar(UINT nID) { return FindById(g_resources.toolbars, nID); }
const DialogTemplateRecord* AfxFindDialog(UINT nID) { return FindById(g_resources.dialogs, nID); }

// The kind is part of the key, so a bitmap and an icon may share an id.
const ImageRecord* AfxFindImage(ImageKind kind, UINT nID) {
  for (const ImageRecord& r : g_resources.images)
    if (r.kind == kind && r.id == nID) return &r;
  return nullptr;
}

// "Save the map\nSave" gives the status "Save the map" and the tip "Save". Without a line break
// the whole text is the status and the tip is empty; further breaks stay in the tip.
CommandPrompt AfxLoadPrompt(UINT nID) {
  const std::string s = AfxLoadString(nID);
  const std::size_t nl = s.find('\n');
  if (nl == std::string::npos) return {s, {}};
  return {s.substr(0, nl), s.substr(nl + 1)};
}
