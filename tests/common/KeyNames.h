// The text of an accelerator key as the menus show it: "Ctrl+C", "Shift+Delete", "Esc".
#pragma once

#include <string>

struct AccelRecord;

namespace testing_support {

std::string KeyName(const AccelRecord& a);

}  // namespace testing_support
