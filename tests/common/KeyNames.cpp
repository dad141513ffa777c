/*
 * Builds a key's label from its modifier flags, in the fixed order Ctrl, Alt, Shift, followed by
 * the key's name.
 */
#include "KeyNames.h"

#include "platform/resources/ResourceRecords.h"

namespace testing_support {

std::string KeyName(const AccelRecord& a) {
  std::string s;
  if (a.fVirt & FCONTROL) s += "Ctrl+";
  if (a.fVirt & FALT) s += "Alt+";
  if (a.fVirt & FSHIFT) s += "Shift+";
  switch (a.key) {
    case VK_BACK: return s + "Backspace";
    case VK_RETURN: return s + "Enter";
    case VK_ESCAPE: return s + "Esc";
    case VK_INSERT: return s + "Insert";
    case VK_DELETE: return s + "Delete";
    case VK_F1: return s + "F1";
    case VK_F3: return s + "F3";
    case VK_F4: return s + "F4";
    case VK_F6: return s + "F6";
    default:
      // Letters stand for themselves, so 'C' with FCONTROL gives "Ctrl+C"; other keys show their
      // code, as '0' gives "vk48".
      if (a.key >= 'A' && a.key <= 'Z') return s + static_cast<char>(a.key);
      return s + "vk" + std::to_string(a.key);
  }
}

}  // namespace testing_support
