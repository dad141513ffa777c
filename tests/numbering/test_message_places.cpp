// The places that messages name, found in one pass over a map fed in steps
// of any size: the same as from the whole text at once, and the entities,
// brushes and holders the block index gives.
#include "tools/CompilerMessages.h"
#include "tools/numbering/BlockIndex.h"
#include "tools/numbering/MessagePlaces.h"
#include "tools/numbering/MessageReferences.h"
#include "tools/numbering/NumberBrushes.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Braces in quotes and comments, old comments, CR LF, LF and lone CR, one-line
// and nested blocks, keys after brushes, a quote left open at a line's end,
// blocks that unbalanced braces open out of their place, and a last line of blanks.
constexpr const char kMap[] =
    "// header { not a block\r\n"
    "{ // [QZ] Entity 0\r\n"
    "\"classname\" \"worldspawn\" // \"origin\" \"1 2 3\"\r\n"
    "\"message\" \"a { brace } in quotes\"\r\n"
    "{\r\n( 0 0 0 ) ( 1 0 0 ) ( 0 1 0 ) t 0 0 0 1 1\r\n}\r\n"
    "\t  {\n ( 1 1 1 ) x\n  {\n nested\n  }\n}\n"
    "\"origin\" \"4 5 6\"\n"
    "}\n"
    "{ \"classname\" \"light\" \"origin\" \"8 16 -24\" }\n"
    "{\r\"classname\" \"info_player_start\"\r\"origin\" \"-88 -64 120\r}\r"
    "  {\n\"origin\" \"1 2 3\" \"classname\"\n\"info_player_start\"\n\"classname\" \"info_player_start\"\n}\n"
    "{\n\"classname\" \"func_door\"/\n{\n}\n{} \n\"origin\" \"0 0 0\"\n}\n"
    "}}\n{ // [QZ] Brush 9-9 old\n}\n"
    "{x { \"k\" \"v\" }\n"
    "{\n\"classname\" \"light\"\n"
    "   \t";

struct Result {
  bool found;
  MessagePlaces::Place place;
  std::string missing;
};

class Wanted {
 public:
  void Add(const std::string& message) {
    m_messages.push_back(message);
    for (const MessageReference& reference : FindMessageReferences(m_messages.back()))
      m_references.push_back(reference);
  }
  const std::vector<MessageReference>& References() const { return m_references; }

  // Every reference looked for in text, read in steps of step bytes (0: all in one).
  std::vector<Result> Find(std::string_view text, std::size_t step) const {
    MessagePlaces places("maps/fixture.map");
    for (const MessageReference& reference : m_references) places.Want(reference);
    places.Start(text);
    for (std::size_t end = step; step > 0 && end < text.size() + step; end += step) {
      places.Advance(end);
      EXPECT_LE(places.Behind(), end);
    }
    places.Finish();
    std::vector<Result> results;
    for (const MessageReference& reference : m_references) {
      Result r;
      r.found = places.Find(reference, r.place, &r.missing);
      EXPECT_TRUE(places.Wants(reference));
      results.push_back(r);
    }
    return results;
  }

 private:
  std::deque<std::string> m_messages;  // the references' texts
  std::vector<MessageReference> m_references;
};

// The first entity and brush of each number, and the different numbers, as
// the numbering tells its blocks.
class FirstBlocks : public NumberingObserver {
 public:
  explicit FirstBlocks(std::string_view text) {
    ChunkedNumbering how;
    how.observer = this;
    NumberBrushesInChunks(
        text, [](std::string_view, std::string_view) { return true; }, how);
  }
  void BlockOpened(const NumberedBlock& block) override {
    if (block.label == NumberedBlock::Label::Entity) m_entities.emplace(block.entity, block);
    if (block.label == NumberedBlock::Label::Brush) m_brushes.emplace(std::make_pair(block.entity, block.brush), block);
  }
  void BlockClosed(std::int64_t, std::size_t) override {}

  const NumberedBlock* Entity(std::int64_t e) const {
    const auto it = m_entities.find(e);
    return it == m_entities.end() ? nullptr : &it->second;
  }
  const NumberedBlock* Brush(std::int64_t e, std::int64_t b) const {
    const auto it = m_brushes.find({e, b});
    return it == m_brushes.end() ? nullptr : &it->second;
  }
  std::size_t Entities() const { return m_entities.size(); }
  std::size_t Brushes(std::int64_t e) const {
    std::size_t count = 0;
    for (const auto& [numbers, block] : m_brushes) count += numbers.first == e;
    return count;
  }

 private:
  std::map<std::int64_t, NumberedBlock> m_entities;
  std::map<std::pair<std::int64_t, std::int64_t>, NumberedBlock> m_brushes;
};

std::string HolderText(const BlockIndex::Holder& holder) {
  std::string text;
  if (holder.entity) text = "Entity " + std::to_string(holder.entity->entity);
  if (holder.brush) text += ", Brush " + std::to_string(holder.brush->brush);
  return text;
}

// Every entity, brush and line of the text, some that it lacks, and occupants.
Wanted EverythingIn(std::string_view text, const FirstBlocks& blocks, std::size_t lineStep) {
  Wanted wanted;
  std::size_t lines = 1;
  for (const char c : text) lines += c == '\n';
  for (std::size_t line = 1; line <= lines + 1; line += lineStep) wanted.Add("fixture.map:" + std::to_string(line));
  wanted.Add("line " + std::to_string(lines + 1));
  wanted.Add("other.map[line 1]");
  for (std::int64_t e = -2; e <= std::int64_t(blocks.Entities()); ++e) {
    wanted.Add("Entity " + std::to_string(e));
    for (int b = -1; b < 4; ++b) wanted.Add("Entity " + std::to_string(e) + ", Brush " + std::to_string(b));
  }
  for (const char* occupant :
       {"info_player_start\" at (-88 -64 120)", "info_player_start\" at (1 2 3.4)", "light\" at (8 16 -24)",
        "func_door\" at (0 0 0)", "worldspawn\" at (4 5 6)", "info_player_start\" at (0 0 0)"})
    wanted.Add(std::string("Reached occupant \"") + occupant);
  return wanted;
}

void ExpectAgreement(std::string_view text, std::size_t lineStep, const std::vector<std::size_t>& steps) {
  BlockIndex index;
  index.Read(text);
  const FirstBlocks blocks(text);
  const Wanted wanted = EverythingIn(text, blocks, lineStep);
  const std::vector<Result> whole = wanted.Find(text, 0);
  std::vector<std::vector<Result>> stepped;
  for (const std::size_t step : steps) stepped.push_back(wanted.Find(text, step));
  const std::vector<MessageReference>& references = wanted.References();
  for (std::size_t i = 0; i < references.size(); ++i) {
    const MessageReference& reference = references[i];
    const Result& r = whole[i];
    SCOPED_TRACE(std::string(reference.entity) + "/" + std::string(reference.brush) + "/" +
                 std::string(reference.line) + "/" + std::string(reference.classname));
    std::int64_t e = 0, b = 0;
    switch (reference.kind) {
      case MessageReference::Kind::Line:
        if (r.found) {
          std::size_t at = r.place.offset;
          while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
          EXPECT_EQ(r.place.holder, HolderText(index.At(at)));
          EXPECT_TRUE(r.place.offset == 0 || text[r.place.offset - 1] == '\n' || text[r.place.offset - 1] == '\r');
        }
        break;
      case MessageReference::Kind::Entity: {
        e = std::stoll(std::string(reference.entity));
        const NumberedBlock* block = blocks.Entity(e);
        ASSERT_EQ(r.found, block != nullptr);
        if (block) {
          EXPECT_EQ(r.place.offset, block->offset);
          EXPECT_EQ(r.place.line, block->line);
          EXPECT_EQ(r.place.column, block->column);
          EXPECT_EQ(r.place.holder, HolderText(index.At(block->offset)));
        }
        break;
      }
      case MessageReference::Kind::Brush: {
        e = std::stoll(std::string(reference.entity));
        b = std::stoll(std::string(reference.brush));
        const NumberedBlock* block = blocks.Brush(e, b);
        ASSERT_EQ(r.found, block != nullptr);
        if (block) {
          EXPECT_EQ(r.place.offset, block->offset);
          EXPECT_EQ(r.place.holder, HolderText(index.At(block->offset)));
        } else if (blocks.Entity(e)) {
          const std::size_t count = blocks.Brushes(e);
          const std::string has =
              count == 0 ? "no brushes" : std::to_string(count) + (count == 1 ? " brush" : " brushes");
          EXPECT_EQ(r.missing, "Entity " + std::to_string(e) + ", Brush " + std::to_string(b) + " (entity " +
                                   std::to_string(e) + " has " + has + ")");
        }
        break;
      }
      case MessageReference::Kind::Occupant: break;
    }
    for (std::size_t k = 0; k < steps.size(); ++k) {
      SCOPED_TRACE("in steps of " + std::to_string(steps[k]));
      const Result& s = stepped[k][i];
      EXPECT_EQ(s.found, r.found);
      EXPECT_EQ(s.place.line, r.place.line);
      EXPECT_EQ(s.place.column, r.place.column);
      EXPECT_EQ(s.place.offset, r.place.offset);
      EXPECT_EQ(s.place.holder, r.place.holder);
      EXPECT_EQ(s.missing, r.missing);
    }
  }
}

TEST(MessagePlaces, StepsOfAnySizeFindWhatTheWholeTextGives) { ExpectAgreement(kMap, 1, {1, 2, 7, 64}); }

TEST(MessagePlaces, RealMapsInStepsFindWhatTheWholeTextGives) {
  for (const char* name : {"q1/id_e1m1.map", "q3/oa_kaos.map", "d3/dr_altar.map"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::filesystem::path(GLYNDORA_MAPS_DIR) / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    ASSERT_GT(bytes.str().size(), 1000u);
    ExpectAgreement(bytes.str(), 97, {4093});
  }
}

// What the keys and the counts give in the small map, read byte by byte.
TEST(MessagePlaces, OccupantsCountsAndLinesOfASmallMap) {
  Wanted wanted;
  for (const char* message :
       {"Reached occupant \"info_player_start\" at (-88 -64 120)", "Reached occupant \"light\" at (8.4 16 -24)",
        "Reached occupant \"info_player_start\" at (1 2 3)", "Reached occupant \"worldspawn\" at (4 5 6)",
        "Reached occupant \"func_door\" at (0 0 0)", "Entity 99", "Entity 0, Brush 7", "line 40", "line 9"})
    wanted.Add(message);
  for (const std::size_t step : {std::size_t(0), std::size_t(1)}) {
    const std::vector<Result> r = wanted.Find(kMap, step);
    ASSERT_EQ(r.size(), 9u);
    // A value's quote left open at its line's end still counts.
    EXPECT_TRUE(r[0].found);
    EXPECT_EQ(r[0].place.line, 16u);
    EXPECT_TRUE(r[1].found);
    EXPECT_EQ(r[1].place.line, 15u);
    EXPECT_EQ(r[1].place.holder, "Entity 1");
    // The first classname counts, and a key whose value is on the next line is none.
    EXPECT_TRUE(r[2].found);
    EXPECT_EQ(r[2].place.line, 20u);
    EXPECT_EQ(r[2].place.column, 2u);
    // Keys after the brushes count; one in a comment does not.
    EXPECT_TRUE(r[3].found);
    EXPECT_EQ(r[3].place.line, 1u);
    // "{} " ends the door's entity before its origin: no door there.
    EXPECT_FALSE(r[4].found);
    EXPECT_EQ(r[4].missing, "entity \"func_door\" at (0 0 0)");
    EXPECT_EQ(r[5].missing, "Entity 99 (the map has 6 entities)");
    EXPECT_EQ(r[6].missing, "Entity 0, Brush 7 (entity 0 has 2 brushes)");
    EXPECT_EQ(r[7].missing, "line 40 (the map has 39 lines)");
    EXPECT_TRUE(r[8].found);
    EXPECT_EQ(r[8].place.holder, "Entity 0, Brush 1");
  }
}

// Compiler Messages reads the map again for a log that names what the last
// one did not: each log gives what it gives on its own.
TEST(MessagePlaces, ALogEditedAfterItsPlacesWereFound) {
  const std::vector<std::string> logs = {
      "Entity 1\nline 9\n",
      "Entity 1\nline 9\nEntity 0, Brush 1\n",
      "line 9\nfixture.map:21\nReached occupant \"light\" at (8 16 -24)\nEntity 2\n",
      "Entity 1\nline 9 (edited)\n",
  };
  const CompilerMessages edited(kMap, "maps/fixture.map");
  for (const std::string& log : logs) {
    SCOPED_TRACE(log);
    const std::vector<CompilerMessage> found = edited.Locate(log);
    const std::vector<CompilerMessage> alone = CompilerMessages(kMap, "maps/fixture.map").Locate(log);
    ASSERT_EQ(found.size(), alone.size());
    for (std::size_t i = 0; i < found.size(); ++i)
      EXPECT_EQ(CompilerMessageLabel(found[i]), CompilerMessageLabel(alone[i]));
  }
  EXPECT_EQ(edited.Locate(logs[2]).size(), 4u);
}

}  // namespace
