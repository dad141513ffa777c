// Lines read out of an editor for the tests.
#include "EditorLines.h"

#include <string_view>

#include "platform/editor/CRichEditCtrl.h"

namespace testing_support {

std::string LineWithCrLf(const CRichEditCtrl& ctrl, int nIndex) {
  const int count = ctrl.GetLineCount();
  if (nIndex < 0 || nIndex >= count) return {};
  const std::string_view text = ctrl.GetBufferView();
  const bool last = nIndex + 1 == count;
  const auto begin = static_cast<std::size_t>(ctrl.LineIndex(nIndex));
  const std::size_t next = last ? text.size() : static_cast<std::size_t>(ctrl.LineIndex(nIndex + 1));
  std::string_view line = text.substr(begin, next - begin);
  // Drop the line's own end, CR LF, LF or CR (a line's bytes never end in CR or LF).
  if (line.ends_with("\r\n"))
    line.remove_suffix(2);
  else if (line.ends_with('\n') || line.ends_with('\r'))
    line.remove_suffix(1);
  std::string out(line);
  if (!last) out += "\r\n";
  return out;
}

}  // namespace testing_support
