// A dialog's list box: one column of texts, one of them current.
#pragma once

#include <string>

#include "platform/window/CWnd.h"

class CListBox : public CWnd {
 public:
  int AddString(const std::string& text);  // the new item's index
  void ResetContent();
  int GetCount() const;
  // The current item's index, or -1 when there is none.
  int GetCurSel() const;
  // Makes the item current and scrolls it into view; -1 leaves none current.
  int SetCurSel(int nSelect);
  std::string GetText(int nIndex) const;
};
