/*
 * Collects the place of each numbered entity and brush brace in two vectors, then answers lookups
 * by number with binary searches. BlockOpened only appends, in text order. Seal must run after the
 * last block and before a lookup or count, because the searches and the counting of neighbours
 * both rely on sorted vectors.
 */
#include "cli/BlockIndex.h"

#include <algorithm>

namespace cli {

namespace {

// Compares entity first, then brush: (3, 9) comes before (4, 0). Equal pairs are before each other
// in neither direction, as the sort and lower_bound require.
bool Before(std::int64_t ae, std::int64_t ab, std::int64_t be, std::int64_t bb) {
  return ae < be || (ae == be && ab < bb);
}

}  // namespace

// Entities get brush 0, so the shared order sorts them by entity number alone. A block with
// another label leaves no record.
void BlockIndex::BlockOpened(const NumberedBlock& block) {
  const Place place{block.line, block.column};
  if (block.label == NumberedBlock::Label::Entity)
    m_entities.push_back({block.entity, 0, place});
  else if (block.label == NumberedBlock::Label::Brush)
    m_brushes.push_back({block.entity, block.brush, place});
}

void BlockIndex::Seal() {
  // Stable: of equal labels the first in the text comes first.
  const auto order = [](const Record& a, const Record& b) { return Before(a.entity, a.brush, b.entity, b.brush); };
  // A well-formed map gives them in order already.
  if (!std::is_sorted(m_entities.begin(), m_entities.end(), order))
    std::stable_sort(m_entities.begin(), m_entities.end(), order);
  if (!std::is_sorted(m_brushes.begin(), m_brushes.end(), order))
    std::stable_sort(m_brushes.begin(), m_brushes.end(), order);
}

// The pointer refers into the vector, so it holds only until the next BlockOpened or Seal.
const BlockIndex::Place* BlockIndex::Entity(std::int64_t entity) const {
  const auto it = std::lower_bound(m_entities.begin(), m_entities.end(), entity,
                                   [](const Record& r, std::int64_t e) { return r.entity < e; });
  // For a number that is missing, the search stops at the next greater one: with entities 0, 1 and
  // 3, asking for 2 lands on 3, hence the test for equality.
  return it != m_entities.end() && it->entity == entity ? &it->place : nullptr;
}

const BlockIndex::Place* BlockIndex::Brush(std::int64_t entity, std::int64_t brush) const {
  const auto it = std::lower_bound(m_brushes.begin(), m_brushes.end(), std::pair(entity, brush),
                                   [](const Record& r, const std::pair<std::int64_t, std::int64_t>& key) {
                                     return Before(r.entity, r.brush, key.first, key.second);
                                   });
  return it != m_brushes.end() && it->entity == entity && it->brush == brush ? &it->place : nullptr;
}

// Counts the changes of number along the sorted vector, so duplicates count once: 0, 1, 1, 2 gives
// 3.
std::size_t BlockIndex::EntityCount() const {
  std::size_t count = 0;
  for (std::size_t i = 0; i < m_entities.size(); ++i)
    if (i == 0 || m_entities[i].entity != m_entities[i - 1].entity) ++count;
  return count;
}

// Sorting puts one entity's brushes side by side, so the count starts at its first record and
// stops at the next entity; an unknown entity gives 0. Testing for first before reading it[-1]
// keeps the comparison within this entity's run.
std::size_t BlockIndex::BrushCount(std::int64_t entity) const {
  const auto first = std::lower_bound(m_brushes.begin(), m_brushes.end(), entity,
                                      [](const Record& r, std::int64_t e) { return r.entity < e; });
  std::size_t count = 0;
  for (auto it = first; it != m_brushes.end() && it->entity == entity; ++it)
    if (it == first || it->brush != it[-1].brush) ++count;
  return count;
}

}  // namespace cli
