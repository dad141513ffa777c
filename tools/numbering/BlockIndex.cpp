#include "tools/numbering/BlockIndex.h"

#include <algorithm>
#include <numeric>

namespace {

bool Before(const BlockIndex::Block& a, const BlockIndex::Block& b) {
  return a.entity < b.entity || (a.entity == b.entity && a.brush < b.brush);
}

// The blocks by number; empty when the text gives them in that order already.
std::vector<std::uint32_t> Order(const std::vector<BlockIndex::Block>& blocks) {
  if (std::is_sorted(blocks.begin(), blocks.end(), Before)) return {};
  std::vector<std::uint32_t> order(blocks.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return Before(blocks[a], blocks[b]); });
  return order;
}

}  // namespace

void BlockIndex::BlockOpened(const NumberedBlock& block) {
  const Block record{block.entity, block.brush, block.offset, block.line, block.column, kOpen, block.level};
  if (block.label == NumberedBlock::Label::Entity) {
    m_entities.push_back(record);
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

void BlockIndex::Seal() {
  m_entityOrder = Order(m_entities);
  m_brushOrder = Order(m_brushes);
}

void BlockIndex::Clear() { *this = BlockIndex(); }

bool BlockIndex::Read(std::string_view text, const TextChunkSink& chunk) {
  Clear();
  ChunkedNumbering how;
  how.observer = this;
  const bool read = NumberBrushesInChunks(
      text, [&](std::string_view output, std::string_view input) { return !chunk || chunk(output, input); }, how);
  Seal();
  return read;
}

const BlockIndex::Block* BlockIndex::Find(const std::vector<Block>& blocks, const std::vector<std::uint32_t>& order,
                                          std::int64_t entity, std::int64_t brush) const {
  const Block key{entity, brush, 0, 0, 0, 0, 0};
  const Block* found = nullptr;
  if (order.empty()) {
    const auto it = std::lower_bound(blocks.begin(), blocks.end(), key, Before);
    if (it != blocks.end()) found = &*it;
  } else {
    const auto it = std::lower_bound(order.begin(), order.end(), key,
                                     [&](std::uint32_t i, const Block& k) { return Before(blocks[i], k); });
    if (it != order.end()) found = &blocks[*it];
  }
  return found && found->entity == entity && found->brush == brush ? found : nullptr;
}

const BlockIndex::Block* BlockIndex::Entity(std::int64_t entity) const {
  return Find(m_entities, m_entityOrder, entity, 0);
}

const BlockIndex::Block* BlockIndex::Brush(std::int64_t entity, std::int64_t brush) const {
  return Find(m_brushes, m_brushOrder, entity, brush);
}

std::size_t BlockIndex::EntityCount() const {
  std::size_t count = 0;
  const Block* previous = nullptr;
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    const Block& b = m_entities[m_entityOrder.empty() ? i : m_entityOrder[i]];
    if (!previous || previous->entity != b.entity) ++count;
    previous = &b;
  }
  return count;
}

std::size_t BlockIndex::BrushCount(std::int64_t entity) const {
  std::size_t count = 0;
  const Block* previous = nullptr;
  for (std::size_t i = 0; i < m_brushes.size(); ++i) {
    const Block& b = m_brushes[m_brushOrder.empty() ? i : m_brushOrder[i]];
    if (b.entity != entity) continue;
    if (!previous || previous->brush != b.brush) ++count;
    previous = &b;
  }
  return count;
}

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
  if (entity->close != kOpen && entity->close < offset) return holder;
  holder.entity = &*entity;
  const auto begin = BrushesBegin(*entity);
  auto brush = std::upper_bound(begin, BrushesEnd(*entity), offset, byOffset);
  // The innermost brush at level 2 that has begun and not yet ended.
  while (brush != begin) {
    --brush;
    if (brush->level != 2) continue;
    if (brush->close == kOpen || brush->close >= offset) holder.brush = &*brush;
    break;
  }
  return holder;
}
