/*
 * Turns a pasted text into an entity number and perhaps a brush number, in two attempts. A text
 * that begins and ends with a digit is first tried as a bare pair; failing that, the references
 * found in it as a compiler's message are tried in turn. The first one whose numbers fit an int
 * and are not negative wins.
 */
#include "tools/GoToBrushText.h"

#include "tools/numbering/MessageReferences.h"

#include <algorithm>
#include <charconv>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// True only when the whole text is one number that fits: 2147483648 overflows a 32-bit int, and in
// "12a" the parse stops before the end. An empty text fails too.
bool ToInt(std::string_view digits, int& value) {
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
}

// "12-3", "12 3", "12, 3": two runs of digits and what stands between them.
std::optional<GoToBrushTarget> NumberPair(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::string_view first = text.substr(0, i);
  std::size_t j = i;
  while (j < text.size() && (IsBlank(text[j]) || text[j] == '-' || text[j] == ',')) ++j;
  const std::string_view between = text.substr(i, j - i);
  const std::string_view second = text.substr(j);
  // "12, 3" splits into "12", ", " and "3"; "12a3" has nothing between its numbers that counts as
  // a separator and is refused.
  if (first.empty() || second.empty() || between.empty()) return std::nullopt;
  // Blanks around at most one hyphen or comma.
  const std::size_t marks = std::size_t(std::count(between.begin(), between.end(), '-')) +
                            std::size_t(std::count(between.begin(), between.end(), ','));
  // "12--3" has two marks and is refused, not read as brush -3.
  if (marks > 1) return std::nullopt;
  for (const char c : second)
    if (!IsDigit(c)) return std::nullopt;
  GoToBrushTarget target{0, 0, true};
  if (!ToInt(first, target.entity) || !ToInt(second, target.brush)) return std::nullopt;
  return target;
}

}  // namespace

std::optional<GoToBrushTarget> GoToBrushFromText(std::string_view text) {
  text = Trimmed(text);
  if (text.empty() || text.find_first_not_of("0123456789") == std::string_view::npos) return std::nullopt;
  if (IsDigit(text.front()) && IsDigit(text.back())) {
    if (auto pair = NumberPair(text)) return pair;
  }
  for (const MessageReference& reference : FindMessageReferences(WithoutProgress(text))) {
    GoToBrushTarget target{0, 0, reference.kind == MessageReference::Kind::Brush};
    if (reference.kind != MessageReference::Kind::Brush && reference.kind != MessageReference::Kind::Entity) continue;
    if (!ToInt(reference.entity, target.entity) || target.entity < 0) continue;
    // A brush reference with an unusable brush number is passed over whole, not cut down to its
    // entity.
    if (target.andBrush && (!ToInt(reference.brush, target.brush) || target.brush < 0)) continue;
    return target;
  }
  return std::nullopt;
}
