/*
 * Records blocks as the numbering reports them and later answers which entity and brush hold an
 * offset. Read registers the index as observer, so BlockOpened and BlockClosed fill the vectors
 * during the pass. Brushes of all entities share one vector, and m_firstBrush, parallel to
 * m_entities, marks where each entity's share begins. Holder points into these vectors, so another
 * Read or Clear ends the use of its pointers.
 */
#include "tools/numbering/BlockIndex.h"

#include <algorithm>

void BlockIndex::BlockOpened(const NumberedBlock& block) {
  const Block record{block.entity, block.brush, block.offset, block.line, block.column, kOpen, block.level};
  if (block.label == NumberedBlock::Label::Entity) {
    m_entities.push_back(record);
    // The next brush to be added will get this index. Entities with 2, 0 and 1 brushes store 0, 2
    // and 2, which makes the middle one's range empty.
    m_firstBrush.push_back(m_brushes.size());
    m_lastBrush = kOpen;
  } else if (block.label == NumberedBlock::Label::Brush) {
    if (block.level == 2) m_lastBrush = m_brushes.size();
    m_brushes.push_back(record);
  }
}

void BlockIndex::BlockClosed(std::int64_t level, std::size_t offset) {
  // Levels pair their braces like a stack: a close at level 1 ends the last
  // entity, one at level 2 the last brush opened at level 2.
  if (level == 1 && !m_entities.empty() && m_entities.back().close == kOpen)
    m_entities.back().close = offset;
  else if (level == 2 && m_lastBrush != kOpen && m_brushes[m_lastBrush].close == kOpen)
    m_brushes[m_lastBrush].close = offset;
}

void BlockIndex::Clear() { *this = BlockIndex(); }

bool BlockIndex::Read(std::string_view text, const TextChunkSink& chunk) {
  Clear();
  ChunkedNumbering how;
  how.observer = this;
  return NumberBrushesInChunks(
      text, [&](std::string_view output, std::string_view input) { return !chunk || chunk(output, input); }, how);
}

// The position comes from the address, so entity must be an element of m_entities itself, not a
// copy.
std::vector<BlockIndex::Block>::const_iterator BlockIndex::BrushesBegin(const Block& entity) const {
  return m_brushes.begin() + std::ptrdiff_t(m_firstBrush[std::size_t(&entity - m_entities.data())]);
}

std::vector<BlockIndex::Block>::const_iterator BlockIndex::BrushesEnd(const Block& entity) const {
  const std::size_t next = std::size_t(&entity - m_entities.data()) + 1;
  return next < m_firstBrush.size() ? m_brushes.begin() + std::ptrdiff_t(m_firstBrush[next]) : m_brushes.end();
}

BlockIndex::Holder BlockIndex::At(std::size_t offset) const {
  Holder holder;
  const auto byOffset = [](std::size_t at, const Block& b) { return at < b.offset; };
  auto entity = std::upper_bound(m_entities.begin(), m_entities.end(), offset, byOffset);
  if (entity == m_entities.begin()) return holder;
  --entity;
  // The comparison is strict, so the closing brace still belongs to the entity.
  if (entity->close != kOpen && entity->close < offset) return holder;
  holder.entity = &*entity;
  const auto begin = BrushesBegin(*entity);
  // Finds the first brush that opens after offset; the one before it may open exactly at offset,
  // which counts as inside.
  auto brush = std::upper_bound(begin, BrushesEnd(*entity), offset, byOffset);
  // The innermost brush at level 2 that has begun and not yet ended.
  while (brush != begin) {
    --brush;
    // Brushes at other levels are stepped over, and the search ends at the nearest one at level 2,
    // whether or not it holds offset.
    if (brush->level != 2) continue;
    if (brush->close == kOpen || brush->close >= offset) holder.brush = &*brush;
    break;
  }
  return holder;
}
