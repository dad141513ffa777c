// The structure of a map as the numbering sees it: where every entity and
// brush opens and closes, and which of them hold a place in the text.
#pragma once

#include "tools/numbering/NumberBrushes.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class BlockIndex : public NumberingObserver {
 public:
  static constexpr std::size_t kOpen = std::size_t(-1);  // a block the text never closes

  struct Block {
    std::int64_t entity;  // the numbers of its comment
    std::int64_t brush;   // brushes only
    std::size_t offset;   // of its opening brace
    std::size_t line;     // 0-based line of the brace
    std::size_t column;   // 0-based byte of the brace in its line
    std::size_t close;    // offset of its closing brace, or kOpen
    std::int64_t level;   // the nesting level it opens: 1 for an entity, 2 for a brush
  };

  // Where a place of the text stands: the entity and the brush that hold it.
  struct Holder {
    const Block* entity = nullptr;
    const Block* brush = nullptr;
  };

  void BlockOpened(const NumberedBlock& block) override;
  void BlockClosed(std::int64_t level, std::size_t offset) override;

  // Reads the blocks of the whole text, in place of any read before; chunk (when given) is
  // called after each chunk, as NumberBrushesInChunks calls its sink, and stops the reading
  // by returning false. False when it was stopped.
  bool Read(std::string_view text, const TextChunkSink& chunk = {});

  void Clear();

  // The entity and brush whose braces enclose offset (a brace belongs to its block).
  Holder At(std::size_t offset) const;

  // The entities in the order of the text, and the brushes of one of them.
  const std::vector<Block>& Entities() const { return m_entities; }
  std::vector<Block>::const_iterator BrushesBegin(const Block& entity) const;
  std::vector<Block>::const_iterator BrushesEnd(const Block& entity) const;

 private:
  std::vector<Block> m_entities;          // in text order
  std::vector<Block> m_brushes;           // in text order
  std::vector<std::size_t> m_firstBrush;  // per entity: the first brush after its brace
  std::size_t m_lastBrush = kOpen;        // the last brush opened at level 2, while reading
};
