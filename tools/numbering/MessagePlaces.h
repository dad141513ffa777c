// Where in a map the references of compiler messages are: the opening brace
// of the block a message names, or the line it names.
#pragma once

#include "tools/numbering/BlockIndex.h"
#include "tools/numbering/MessageReferences.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class MessagePlaces {
 public:
  struct Place {
    std::size_t line = 0;    // 0-based
    std::size_t column = 0;  // 0-based, in bytes
    std::size_t offset = 0;  // of the brace, or of the line's first byte
    std::string holder;      // for a line: the entity and brush it is in
  };

  // text and blocks (sealed) stay alive and unchanged while this is used.
  // map is the map's file name, empty when it has none: a line of a message
  // counts only when the file it names is the map.
  MessagePlaces(std::string_view text, const BlockIndex& blocks, std::string_view map);

  // False when the reference is not in the map; then missing (when given)
  // tells what is not there, as "Entity 12 (the map has 3 entities)", or
  // stays empty when the reference is about another file.
  bool Find(const MessageReference& reference, Place& place, std::string* missing = nullptr);

 private:
  bool FindLine(const MessageReference& reference, Place& place, std::string* missing);
  bool FindOccupant(const MessageReference& reference, Place& place, std::string* missing);
  void BuildLineStarts();
  std::size_t LineOffset(std::size_t index) const;

  std::string_view m_text;
  const BlockIndex& m_blocks;
  std::string_view m_map;
  // The first byte of every 4096th line, made when a message first names a
  // line, so that a line's place is found by reading at most 4095 lines.
  std::vector<std::size_t> m_lineStarts;
  std::size_t m_lineCount = 0;
};
