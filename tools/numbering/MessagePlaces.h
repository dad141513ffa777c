// Where in a map the references of compiler messages are: the opening brace
// of the block a message names, or the line it names. The references are
// told first; one pass over the map's bytes then keeps only what they need,
// so that the memory used does not grow with the map.
#pragma once

#include "tools/numbering/EntityKeys.h"
#include "tools/numbering/MessageReferences.h"
#include "tools/numbering/NumberBrushes.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace numbering_detail {
class Numberer;
}

// Different numbers met, kept as runs of consecutive numbers.
class NumberRuns {
 public:
  void Add(std::int64_t number);
  std::size_t Count() const;

 private:
  std::map<std::int64_t, std::int64_t> m_runs;  // first to last
};

class MessagePlaces : private NumberingObserver {
 public:
  struct Place {
    std::size_t line = 0;    // 0-based
    std::size_t column = 0;  // 0-based, in bytes
    std::size_t offset = 0;  // of the brace, or of the line's first byte
    // The entity and brush that hold the brace, or the line's first byte
    // that is not a blank: "Entity 12, Brush 3", "Entity 12" or "".
    std::string holder;
  };

  // map is the map's file name, empty when it has none: a line of a message
  // counts only when the file it names is the map.
  explicit MessagePlaces(std::string_view map);
  ~MessagePlaces() override;
  MessagePlaces(const MessagePlaces&) = delete;
  MessagePlaces& operator=(const MessagePlaces&) = delete;

  // A reference to look for, told before the text is read.
  void Want(const MessageReference& reference);

  // The text is read in one pass: Start, Advance to ever further ends, then
  // Finish. It stays whole and unchanged in memory till Finish (a file's
  // mapping may give back its pages before Behind()); bytes are read in
  // order, and the numbering looks a little beyond each end where a
  // block's brace needs it.
  void Start(std::string_view text);
  void Advance(std::size_t end);
  void Finish();
  // The bytes before this offset are not read again, but for the blanks
  // that end the line the numbering stands in, which it may look back over.
  std::size_t Behind() const;
  // The whole text, in steps of kStepBytes.
  void Read(std::string_view text);
  // Small enough for a step to stay in the processor's cache while it is
  // numbered and read for the references.
  static constexpr std::size_t kStepBytes = std::size_t(256) << 10;

  // After Finish: false when the reference is not in the map; then missing
  // (when given) tells what is not there, as "Entity 12 (the map has 3
  // entities)", or stays empty when the reference is about another file.
  bool Find(const MessageReference& reference, Place& place, std::string* missing = nullptr) const;
  // The reference was looked for (Find answers it).
  bool Wants(const MessageReference& reference) const;

 private:
  struct Found {
    bool found = false;
    Place place;
  };
  struct Occupant {
    std::string classname;
    double origin[3] = {0, 0, 0};
    double distance = 1.0;  // of the nearest entity yet
    Found place;
  };
  // The last block opened at a level, and where it closed.
  struct Open {
    bool is = false;
    std::int64_t number = 0;
    std::size_t close = std::size_t(-1);
  };

  void BlockOpened(const NumberedBlock& block) override;
  void BlockClosed(std::int64_t level, std::size_t offset) override;

  void ScanLines(std::size_t end);
  void LineStarts(std::size_t offset);
  void SeekFirstByte(std::size_t end);
  std::string Holder(std::size_t offset) const;
  void HoldUpTo(std::size_t offset);
  void EntityEnded();
  const Occupant* FindOccupant(const MessageReference& reference) const;

  std::string m_map;
  std::string_view m_text;

  // What is looked for, and what was found of it.
  std::map<std::int64_t, Found> m_entities;
  std::map<std::pair<std::int64_t, std::int64_t>, Found> m_brushes;
  std::map<std::int64_t, NumberRuns> m_brushNumbers;  // of the entities that brushes are looked for in
  NumberRuns m_entityNumbers;
  std::vector<Occupant> m_occupants;
  bool m_countLines = false;
  std::map<std::size_t, Found> m_lines;  // by 0-based index

  // The pass.
  bool m_blocks = false;   // the numbering runs: something is looked for
  std::size_t m_read = 0;  // bytes before this are read
  std::string m_out;       // what the numbering writes, dropped
  std::unique_ptr<numbering_detail::Numberer> m_numberer;

  // Lines: where the counting goes on, and the line whose first byte that
  // is not a blank is sought.
  std::size_t m_lineCount = 1;
  std::map<std::size_t, Found>::iterator m_nextLine;
  Found* m_seeking = nullptr;
  std::size_t m_seekAt = 0;
  // Places waiting for every block that opens before them to be told.
  std::deque<std::pair<std::size_t, Found*>> m_held;

  Open m_entity;              // the last entity
  Open m_brush;               // the last brush at level 2 since it opened
  std::size_t m_decided = 0;  // the braces before it are told: whether each opens a block
  EntityKeys m_keys;
  Found m_keysOf;  // the place of the entity whose keys are read
};
