// Removes the comments that Number Brushes inserts, to compare a numbered
// text with its input.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace numbering_test {

// Length of an optional minus sign and at least one digit at s[i], else 0.
inline std::size_t NumberLength(std::string_view s, std::size_t i) {
  std::size_t j = i;
  if (j < s.size() && s[j] == '-') ++j;
  const std::size_t digits = j;
  while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
  return j > digits ? j - i : 0;
}

// Length of " // [QZ] Entity N" or " // [QZ] Brush N-M" at s[i], else 0.
inline std::size_t CommentLength(std::string_view s, std::size_t i) {
  constexpr std::string_view kEntity = " // [QZ] Entity ";
  constexpr std::string_view kBrush = " // [QZ] Brush ";
  if (s.substr(i, kEntity.size()) == kEntity) {
    const std::size_t n = NumberLength(s, i + kEntity.size());
    return n ? kEntity.size() + n : 0;
  }
  if (s.substr(i, kBrush.size()) == kBrush) {
    const std::size_t a = NumberLength(s, i + kBrush.size());
    const std::size_t dash = i + kBrush.size() + a;
    if (!a || dash >= s.size() || s[dash] != '-') return 0;
    const std::size_t b = NumberLength(s, dash + 1);
    return b ? kBrush.size() + a + 1 + b : 0;
  }
  return 0;
}

inline std::string RemoveInsertedComments(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t hit = s.find(" // [QZ] ", i);
    if (hit == std::string_view::npos) {
      out.append(s.substr(i));
      break;
    }
    out.append(s.substr(i, hit - i));
    const std::size_t length = CommentLength(s, hit);
    if (length) {
      i = hit + length;
    } else {
      out.push_back(s[hit]);
      i = hit + 1;
    }
  }
  return out;
}

}  // namespace numbering_test
