// The filter list of the map file dialogs: one pair per document template, then all files.
#pragma once

#include <string>

#include "platform/dialogs/CFileDialog.h"

class CDocTemplate;

// Appends the template's pair (its filter name, a NUL, "*" and its filter extension, a
// NUL) and counts it in ofn.nMaxCustFilter; nothing when either string is missing or
// empty. With pstrDefaultExt given, the pair becomes the dialog's default: the holder
// receives the extension without its dot and must outlive the dialog.
void AppendFilterSuffix(std::string& filter, OPENFILENAME& ofn, CDocTemplate* pTemplate, std::string* pstrDefaultExt);

// Appends the all-files pair ("*.*") that ends every list, and counts it.
void CloseFilterList(std::string& filter, OPENFILENAME& ofn);
