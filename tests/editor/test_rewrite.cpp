// Whole-text replaces as a step of the undo history of their own: byte for byte through
// undo and redo between ordinary edits, and the patch they keep.
#include <random>

#include "EditorFixture.h"
#include "platform/editor/TextPatch.h"

namespace {

// old with patch applied, or taken back when !forward.
std::string Apply(const std::string& text, const TextPatch& patch, bool forward) {
  std::string out;
  TextPatch::Reader reader(patch);
  TextPatch::Edit e;
  std::size_t at = 0;  // in text
  long long shift = 0;
  while (reader.Next(e)) {
    const std::size_t pos = forward ? e.oldPos : static_cast<std::size_t>(static_cast<long long>(e.oldPos) + shift);
    const std::string_view from = forward ? e.oldBytes : e.newBytes;
    const std::string_view to = forward ? e.newBytes : e.oldBytes;
    EXPECT_EQ(std::string_view(text).substr(pos, from.size()), from);
    out.append(text, at, pos - at).append(to);
    at = pos + from.size();
    shift += static_cast<long long>(e.newBytes.size()) - static_cast<long long>(e.oldBytes.size());
  }
  return out.append(text, at);
}

// A map-like text of short and long lines, braces and old comments, mixed line ends.
std::string RandomText(std::mt19937& rng, std::size_t lines) {
  static const char* const kPieces[] = {"{", "}", " // [QZ] Brush 1-2", "( 0 0 0 )", "\"a\" \"b\"", "\xC3\xA9",
                                        " ", "x"};
  static const char* const kEnds[] = {"\r\n", "\r\n", "\r\n", "\n", "\r", ""};
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) {
    const std::size_t n = rng() % 6 == 0 ? rng() % 300 : rng() % 4;
    for (std::size_t k = 0; k < n; ++k) text += kPieces[rng() % std::size(kPieces)];
    text += kEnds[rng() % std::size(kEnds)];
  }
  return text;
}

// new made from old by edits of a few bytes here and there, as numbering makes them.
std::string Edited(std::mt19937& rng, const std::string& old) {
  std::string text;
  for (char c : old) {
    const unsigned roll = rng() % 40;
    if (roll == 0) continue;                     // a byte dropped
    if (roll == 1) text += " // [QZ] Entity 7";  // a comment put in
    if (roll == 2 && c == '\n') text += "\r";    // a line end changed
    text += c;
  }
  if (rng() % 3 == 0) text += "tail";
  return text;
}

TEST(TextPatch, RebuildsTheNewTextFromPiecesOfAnySizeAndTakesItBack) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const std::string old = RandomText(rng, rng() % 40);
    const std::string now = rng() % 10 == 0 ? RandomText(rng, rng() % 40) : Edited(rng, old);
    TextPatchBuilder builder(old);
    for (std::size_t at = 0; at < now.size();) {
      const std::size_t n = std::min(now.size() - at, std::size_t(rng() % 3 == 0 ? 1 : rng() % 200));
      builder.Put(std::string_view(now).substr(at, n));
      at += n;
    }
    const TextPatch patch = builder.Finish();
    EXPECT_EQ(Apply(old, patch, true), now);
    EXPECT_EQ(Apply(now, patch, false), old);
    EXPECT_EQ(patch.Empty(), old == now);
  }
}

TEST(TextPatch, KeepsOnlyTheLinesThatDiffer) {
  std::string old, now;
  for (int i = 0; i < 1000; ++i) {
    old += "{\r\n( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) tex 0 0 0 1 1\r\n}\r\n";
    now += "{ // [QZ] Brush 0-" + std::to_string(i) + "\r\n( 1 2 3 ) ( 4 5 6 ) ( 7 8 9 ) tex 0 0 0 1 1\r\n}\r\n";
  }
  TextPatchBuilder builder(old);
  builder.Put(now);
  const TextPatch patch = builder.Finish();
  EXPECT_EQ(patch.Count(), 1000u);
  EXPECT_EQ(patch.Growth(), static_cast<long long>(now.size() - old.size()));
  TextPatch::Reader reader(patch);
  TextPatch::Edit e;
  ASSERT_TRUE(reader.Next(e));
  EXPECT_EQ(e.oldPos, 1u);
  EXPECT_EQ(e.oldBytes, "");
  EXPECT_EQ(e.newBytes, " // [QZ] Brush 0-0");
}

// Ordinary edits, a whole-text replace between them, then every step undone and redone.
TEST_F(EditorTest, ReplacesBetweenEditsUndoAndRedoByteForByte) {
  std::mt19937 rng(3);
  const struct {
    const char* name;
    std::string loaded;
  } maps[] = {
      {"short lines", RandomText(rng, 400)},
      {"one long line", std::string(20000, 'x') + "{ ( 0 0 0 ) } // [QZ] Entity 0"},
      {"LF map", "{\n\"classname\" \"worldspawn\"\n{\n( 0 0 0 )\n}\n}\n"},
  };
  for (const auto& map : maps) {
    SCOPED_TRACE(map.name);
    ctrl->StreamInBytes(map.loaded);
    std::vector<std::string> texts{Text()};
    auto type = [&](long pos, const char* bytes) {
      ctrl->SetSel(pos, pos);
      ctrl->ReplaceSel(bytes);
      texts.push_back(Text());
    };
    type(3, "ab");
    // Edits close together and far apart, so that some are made as one stretch.
    ctrl->ReplaceAllText(Edited(rng, Edited(rng, Text())));
    texts.push_back(Text());
    ASSERT_NE(texts[2], texts[1]);
    type(static_cast<long>(Text().size()) / 2, "cd\r\n");
    for (int step = 3; step > 0; --step) {
      ASSERT_TRUE(ctrl->CanUndo());
      ctrl->Undo();
      EXPECT_EQ(Text(), texts[step - 1]) << "after undoing step " << step;
    }
    EXPECT_FALSE(ctrl->GetModify());
    for (int step = 1; step <= 3; ++step) {
      ctrl->Redo();
      EXPECT_EQ(Text(), texts[step]) << "after redoing step " << step;
    }
    EXPECT_TRUE(ctrl->GetModify());
    // Undone again, and a new edit in its place: the replace's redo is gone with the rest.
    ctrl->Undo();
    ctrl->Undo();
    type(0, "z");
    ctrl->Redo();
    EXPECT_EQ(Text(), texts.back());
    ctrl->Undo();
    EXPECT_EQ(Text(), texts[1]);
    ctrl->Undo();
    EXPECT_EQ(Text(), texts[0]);
  }
}

TEST_F(EditorTest, AReplaceIsUndoneFromASecondWindowOnTheMap) {
  ctrl->StreamInBytes("{\r\n}\r\n");
  auto second = MakeEditor();
  second->ShareDocument(*ctrl);
  ctrl->ReplaceAllText("{ // [QZ] Entity 0\r\n}\r\n");
  second->Undo();
  EXPECT_EQ(Text(), "{\r\n}\r\n");
  EXPECT_FALSE(ctrl->GetModify());
  second->Redo();
  EXPECT_EQ(second->StreamOutBytes(), "{ // [QZ] Entity 0\r\n}\r\n");
}

}  // namespace
