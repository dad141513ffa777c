/*
 * Each conversion calls the system twice, first for the length and then to fill a string of
 * exactly that size.
 */
#ifdef _WIN32

#include "platform/core/WideText.h"

#include <windows.h>

bool WideFromUtf8(std::string_view utf8, std::wstring* wide) {
  wide->clear();
  // The system call reports a length of zero as an error, so empty text has to succeed here.
  if (utf8.empty()) return true;
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
  if (n <= 0) return false;
  wide->resize(std::size_t(n));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), wide->data(), n) == n;
}

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  // Without the strict flag an unpaired surrogate becomes U+FFFD instead of failing the
  // conversion.
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(std::size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string SystemErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD n =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out = n > 0 ? Utf8FromWide(std::wstring_view(text, n)) : std::string();
  // The system allocated this buffer, so it is freed only after the text has been converted.
  if (text) LocalFree(text);
  // "Access is denied.\r\n" becomes "Access is denied", ready to stand inside a longer sentence.
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' || out.back() == '.'))
    out.pop_back();
  if (out.empty()) out = "system error " + std::to_string(code);
  return out;
}

#endif
