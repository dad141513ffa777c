// A line of an editor as the numbering sees it: its bytes, then CR LF unless it is the last.
#pragma once

#include <string>

class CRichEditCtrl;

namespace testing_support {

// Line nIndex of ctrl with CR LF in place of its own line end (none after the last line),
// no length limit; empty past the end. Read from the buffer between two LineIndex offsets.
std::string LineWithCrLf(const CRichEditCtrl& ctrl, int nIndex);

}  // namespace testing_support
