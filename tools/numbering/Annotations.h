// The annotation comments: the one place their text is defined. Number Brushes
// writes them, Go To Brush searches for them, the comment removal recognises
// them, and the command line locates blocks through the numbering that writes them.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace annotations {

namespace detail {

// The texts Parts joined into one constant.
template <const std::string_view&... Parts>
struct Joined {
  static constexpr auto kChars = [] {
    std::array<char, (Parts.size() + ...)> chars{};
    std::size_t at = 0;
    ((std::copy(Parts.begin(), Parts.end(), chars.begin() + at), at += Parts.size()), ...);
    return chars;
  }();
  static constexpr std::string_view kText{kChars.data(), kChars.size()};
};

inline constexpr std::string_view kEntityWord = " Entity ";
inline constexpr std::string_view kBrushWord = " Brush ";

// The length of an optional minus sign and at least one digit at the start of
// text, or 0.
constexpr std::size_t NumberLength(std::string_view text) {
  const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  std::size_t end = sign;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return end > sign ? end : 0;
}

}  // namespace detail

// Every comment begins with the marker; a line is cut at its first occurrence
// before it is numbered.
inline constexpr std::string_view kMarker = "// [QZ]";

// The search patterns up to their first number: "// [QZ] Entity " and "// [QZ] Brush ".
// A written comment is its pattern after one space; searching for the pattern
// also finds the comment of a repeated run, which a space follows.
inline constexpr std::string_view kEntityPatternPrefix = detail::Joined<kMarker, detail::kEntityWord>::kText;
inline constexpr std::string_view kBrushPatternPrefix = detail::Joined<kMarker, detail::kBrushWord>::kText;

// Between a brush's entity number and its own.
inline constexpr char kBrushNumberSeparator = '-';

// Appends a signed decimal number: no leading zeros or spaces, minus sign
// when negative.
inline void AppendNumber(std::string& out, long long value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, result.ptr);
}

// "// [QZ] Entity <entity>"
inline void AppendEntityPattern(std::string& out, long long entity) {
  out.append(kEntityPatternPrefix);
  AppendNumber(out, entity);
}

// "// [QZ] Brush <entity>-<brush>"
inline void AppendBrushPattern(std::string& out, long long entity, long long brush) {
  out.append(kBrushPatternPrefix);
  AppendNumber(out, entity);
  out.push_back(kBrushNumberSeparator);
  AppendNumber(out, brush);
}

// The search pattern of an entity's comment.
inline std::string EntityPattern(long long entity) {
  std::string text;
  AppendEntityPattern(text, entity);
  return text;
}

// The search pattern of a brush's comment.
inline std::string BrushPattern(long long entity, long long brush) {
  std::string text;
  AppendBrushPattern(text, entity, brush);
  return text;
}

// The length of the pattern, "// [QZ] Entity N" or "// [QZ] Brush N-M" with
// numbers that may be negative, that text starts with; 0 when it starts with
// neither.
constexpr std::size_t PatternLength(std::string_view text) {
  if (text.starts_with(kEntityPatternPrefix)) {
    const std::size_t number = detail::NumberLength(text.substr(kEntityPatternPrefix.size()));
    return number ? kEntityPatternPrefix.size() + number : 0;
  }
  if (text.starts_with(kBrushPatternPrefix)) {
    const std::size_t entityAt = kBrushPatternPrefix.size();
    const std::size_t dash = entityAt + detail::NumberLength(text.substr(entityAt));
    if (dash == entityAt || dash >= text.size() || text[dash] != kBrushNumberSeparator) return 0;
    const std::size_t brush = detail::NumberLength(text.substr(dash + 1));
    return brush ? dash + 1 + brush : 0;
  }
  return 0;
}

}  // namespace annotations
