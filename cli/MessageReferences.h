// The references to a map's blocks and lines that map compilers print in
// their messages, and the numbering's own comment texts.
#pragma once

#include <string_view>
#include <vector>

namespace cli {

struct Reference {
  enum class Kind { Brush, Entity, Line };
  Kind kind;
  // The numbers as written: entity and brush may carry a minus sign, a line
  // is 1-based.
  std::string_view entity;
  std::string_view brush;
  std::string_view line;
};

// Every reference in the message, in order, case-insensitive:
// "Entity 12, Brush 3" (with an optional ", Line 40" that belongs to it),
// "Brush 12-3", "Entity 12", "line 531" (also "[line 531]") and
// "name.map:531".
std::vector<Reference> FindReferences(std::string_view message);

}  // namespace cli
