// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
#pragma once

#include <string_view>

bool IsValidUtf8(std::string_view bytes);
