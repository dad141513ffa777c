// Windows: the program's texts and paths are UTF-8; the system's wide calls take UTF-16.
#pragma once
#ifdef _WIN32

#include <string>
#include <string_view>

// UTF-16 of UTF-8 text; false when the bytes are not UTF-8.
bool WideFromUtf8(std::string_view utf8, std::wstring* wide);
std::string Utf8FromWide(std::wstring_view wide);
// The system's text for an error code (GetLastError), without its final full stop.
std::string SystemErrorText(unsigned long code);

#endif
