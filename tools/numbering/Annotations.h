// The annotation comments that Number Brushes writes and Go To Brush finds.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace annotations {

// A line is cut at the first occurrence of the marker before it is numbered.
inline constexpr std::string_view kMarker = "// [QZ]";

// Printf-style forms of the search patterns, for callers that format them themselves.
inline constexpr std::string_view kEntityPatternFormat = "// [QZ] Entity %d";
inline constexpr std::string_view kBrushPatternFormat = "// [QZ] Brush %d-%d";

// The search patterns up to their first number.
inline constexpr std::string_view kEntityPatternPrefix = "// [QZ] Entity ";
inline constexpr std::string_view kBrushPatternPrefix = "// [QZ] Brush ";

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
  out.push_back('-');
  AppendNumber(out, brush);
}

// The search pattern of an entity's comment (the comment without its leading space).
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

}  // namespace annotations
