// The places in a map that map compilers name in their messages, and the
// numbering's own comment texts.
#pragma once

#include <string_view>
#include <vector>

struct MessageReference {
  enum class Kind { Brush, Entity, Line, Occupant };
  Kind kind;
  // The numbers as written: entity and brush may carry a minus sign, a line
  // is 1-based.
  std::string_view entity;
  std::string_view brush;
  std::string_view line;
  // Entity and Brush: the classname written after the entity's number, if
  // any. Occupant: the classname of the entity that a leak reached.
  std::string_view classname;
  // Occupant: the three numbers of its origin as written.
  std::string_view origin[3];
  // Line: the file the message names for the line, empty when it names none.
  std::string_view file;
};

// Every reference in the message, in order, case-insensitive:
//   "Entity 12, Brush 3" (with an optional ", Line 40" that belongs to it),
//   "Entity 12 (func_door), Brush 3", "Entity 12", "entity#12",
//   "Brush 12-3" (the numbering's comments),
//   "line 531", "[line 531]", "file.shader, line 12", "other.map[line 12]",
//   "name.map:531",
//   "Reached occupant "info_player_start" at (-88 -64 120)".
// "Entity 12, Brush 0: Entity leaked" names the entity.
std::vector<MessageReference> FindMessageReferences(std::string_view message);

// The file a reference names is the map: the same base name, in any folder
// and any case. A reference that names no file is about the map too.
bool NamesMap(std::string_view file, std::string_view map);

// The message without a leading progress count such as "[ 42%] ".
std::string_view WithoutProgress(std::string_view message);
