// Whether bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
#pragma once

#include <string_view>

bool IsValidUtf8(std::string_view bytes);

// A byte that continues a UTF-8 sequence (10xxxxxx), never the start of a character.
inline bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
