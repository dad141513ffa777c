// The structure of the text in an editor, kept through edits: rebuilt only when
// an edit may have moved a block, else the offsets after the edit just shift.
#pragma once

#include "tools/numbering/BlockIndex.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class MapStructure {
 public:
  // Reads the blocks of text as the numbering counts them.
  void Build(std::string_view text);
  // An edit: bytes inserted at position or deleted from it (position -1: the
  // whole text changes); before is the byte in front of position (0: none).
  // An edit that may change a block leaves the structure stale until the
  // next Build.
  void Changing(char before, long position, std::string_view bytes, bool inserted);
  bool Current() const { return m_current; }
  // "Entity 12, Brush 3" in a brush, "Entity 12" in an entity between its
  // brushes, "" outside every entity and while the structure is stale.
  std::string PlaceText(std::size_t offset) const;
  // The holder of offset in the text as it is now; nothing while stale.
  BlockIndex::Holder At(std::size_t offset) const;

 private:
  struct Shift {
    std::size_t at;
    std::size_t length;
    bool inserted;
  };
  // Offset in the text the index was built from.
  std::size_t Original(std::size_t offset) const;

  BlockIndex m_index;
  std::vector<Shift> m_shifts;  // since the build, in order
  bool m_current = false;
};
