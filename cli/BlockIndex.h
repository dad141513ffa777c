// Where the numbering puts every entity and brush of a map: the place of
// each numbered brace, found by its numbers.
#pragma once

#include "tools/numbering/NumberBrushes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cli {

class BlockIndex : public NumberingObserver {
 public:
  struct Place {
    std::size_t line;    // 0-based
    std::size_t column;  // 0-based, in bytes
  };

  void BlockOpened(const NumberedBlock& block) override;
  void BlockClosed(std::int64_t, std::size_t) override {}

  // Makes the blocks seen so far searchable.
  void Seal();

  // The first brace that the numbering labels with these numbers, or nullptr.
  const Place* Entity(std::int64_t entity) const;
  const Place* Brush(std::int64_t entity, std::int64_t brush) const;

  // How many different numbers the labels carry.
  std::size_t EntityCount() const;
  std::size_t BrushCount(std::int64_t entity) const;

 private:
  struct Record {
    std::int64_t entity;
    std::int64_t brush;
    Place place;
  };
  std::vector<Record> m_entities;
  std::vector<Record> m_brushes;
};

}  // namespace cli
