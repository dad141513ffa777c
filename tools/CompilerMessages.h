// The messages of a compile log and the places in a map that they name.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/numbering/MessagePlaces.h"

struct CompilerMessage {
  std::string text;        // the log's line, without its progress count
  std::size_t line = 0;    // 0-based line of the place in the map
  std::size_t offset = 0;  // the place's byte in the map
  std::string place;       // "Entity 1, Brush 3, line 41"
};

class CompilerMessages {
 public:
  // mapText stays alive and unchanged while this is used. mapName is the
  // map's file, empty for a map never saved.
  CompilerMessages(std::string_view mapText, std::string_view mapName);

  // One entry for each place that a line of the log names in the map, in the
  // log's order; references the map does not hold are left out. The map is
  // read again only when the log names something not looked for last time.
  std::vector<CompilerMessage> Locate(std::string_view log) const;

 private:
  std::string_view m_text;
  std::string m_name;
  mutable std::unique_ptr<MessagePlaces> m_places;  // of the last log
};

// The text a list shows for the message: its place, then the message.
std::string CompilerMessageLabel(const CompilerMessage& message);
