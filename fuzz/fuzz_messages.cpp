// The compiler-message reader and the map's block index on arbitrary bytes:
// besides crashes and undefined behaviour, checks what they promise.
#include "tools/numbering/BlockIndex.h"
#include "tools/numbering/MessagePlaces.h"
#include "tools/numbering/MessageReferences.h"
#include "tools/numbering/NumberBrushes.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Aborting makes the fuzzer stop and keep the input that broke the property. Unlike assert, this
// also works in builds with NDEBUG.
void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
  }
}

// Compares addresses, not characters, so an equal text stored elsewhere fails. An empty part
// passes wherever it points, because a field that a reference doesn't use may have no address in
// the message.
bool Inside(std::string_view part, std::string_view whole) {
  return part.empty() || (part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size());
}

// Digits, after a minus sign when one is allowed.
bool IsNumber(std::string_view text, bool minus) {
  // Only one minus sign is dropped, and digits must follow: "-12" passes, while "-" and "--1"
  // fail.
  if (minus && !text.empty() && text[0] == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  // The cast matters for bytes above 127: isdigit is undefined for negative values other than EOF.
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Entity and brush references must come in the order of their entity numbers in the message,
// tracked by address in previous. Line and occupant references are neither tested for order nor
// move previous.
void CheckMessage(std::string_view message) {
  const char* previous = message.data();
  for (const MessageReference& r : FindMessageReferences(message)) {
    for (const std::string_view part :
         {r.entity, r.brush, r.line, r.classname, r.file, r.origin[0], r.origin[1], r.origin[2]})
      Check(Inside(part, message), "a reference's texts are the message's");
    switch (r.kind) {
      case MessageReference::Kind::Entity:
        Check(IsNumber(r.entity, true) && r.brush.empty(), "an entity has its number");
        Check(r.entity.data() >= previous, "references in order");
        previous = r.entity.data();
        break;
      case MessageReference::Kind::Brush:
        Check(IsNumber(r.entity, true) && IsNumber(r.brush, true), "a brush has two numbers");
        Check(r.entity.data() >= previous, "references in order");
        previous = r.entity.data();
        break;
      case MessageReference::Kind::Line:
        Check(IsNumber(r.line, false), "a line has its number");
        Check(r.file.empty() || NamesMap(r.file, r.file), "a file names itself");
        break;
      case MessageReference::Kind::Occupant:
        Check(!r.classname.empty() && !r.origin[2].empty(), "an occupant has a classname and an origin");
        break;
    }
  }
  // The result must be a suffix of the message itself: it lies inside it and both end at the same
  // address.
  const std::string_view rest = WithoutProgress(message);
  Check(Inside(rest, message) && rest.data() + rest.size() == message.data() + message.size(),
        "the message without its progress count is its end");
}

// The holder of a place encloses it.
void CheckIndex(std::string_view text) {
  // The index is filled as the observer of a numbering run whose output is thrown away. Chunks are
  // 1 to 7 bytes, 4 for a text of 10 bytes, so that blocks are split across chunk borders.
  BlockIndex index;
  ChunkedNumbering how;
  how.observer = &index;
  how.chunkBytes = 1 + text.size() % 7;
  NumberBrushesInChunks(
      text, [](std::string_view, std::string_view) { return true; }, how);
  for (const BlockIndex::Block& entity : index.Entities())
    Check(text[entity.offset] == '{', "an entity opens at a brace");
  // Tries 0, 1, 2, 3, 5, 7, 10, 14 and so on: close together at the start, then in growing steps,
  // so a long text needs few lookups. The end of the text is a valid place too, hence <=.
  for (std::size_t at = 0; at <= text.size(); at += 1 + at / 3) {
    const BlockIndex::Holder holder = index.At(at);
    for (const BlockIndex::Block* block : {holder.entity, holder.brush}) {
      if (!block) continue;
      // Both ends count as enclosed. A block with no closing brace has kOpen as its close and
      // reaches to the end of the text.
      Check(block->offset <= at && (block->close == BlockIndex::kOpen || block->close >= at), "the holder encloses");
    }
    Check(!holder.brush || holder.entity, "a brush is held by an entity");
  }
}

// Gives "Entity 3, Brush 1", "Entity 3" or an empty text. CheckPlaces compares it with the holder
// text of MessagePlaces, so the two wordings must stay identical.
std::string HolderText(const BlockIndex::Holder& holder) {
  std::string text;
  if (holder.entity) text = "Entity " + std::to_string(holder.entity->entity);
  if (holder.brush) text += ", Brush " + std::to_string(holder.brush->brush);
  return text;
}

// The places of the first entities, brushes and lines and of an occupant, read
// in steps: the same as from the whole text, and held as the index holds them.
void CheckPlaces(std::string_view text, const std::string& messages) {
  // The references hold views into messages, which must outlive them.
  const std::vector<MessageReference> references = FindMessageReferences(messages);
  MessagePlaces whole(""), stepped("");
  for (const MessageReference& r : references) {
    whole.Want(r);
    stepped.Want(r);
  }
  whole.Read(text);
  // Steps are 1 to 5 bytes. A text of 7 bytes gives steps of 3 and ends at 3, 6 and 9: the last
  // end may lie past the text, so that its tail is read. An empty text gets no Advance at all,
  // only Start and Finish.
  const std::size_t step = 1 + text.size() % 5;
  stepped.Start(text);
  for (std::size_t end = step; end < text.size() + step; end += step) {
    stepped.Advance(end);
    Check(stepped.Behind() <= end, "nothing unread is behind");
  }
  stepped.Finish();
  BlockIndex index;
  index.Read(text);
  for (const MessageReference& r : references) {
    MessagePlaces::Place a, b;
    std::string missingA, missingB;
    const bool found = whole.Find(r, a, &missingA);
    // A miss is compared as well: both readers must fail on the same references and report the
    // same missing text.
    Check(found == stepped.Find(r, b, &missingB) && a.offset == b.offset && a.line == b.line && a.column == b.column &&
              a.holder == b.holder && missingA == missingB,
          "steps find what the whole text gives");
    if (!found) continue;
    std::size_t at = a.offset;
    // A line's holder is looked up after its leading spaces and tabs. For a line "  {" whose place
    // is its start, the index is asked at the brace, not two characters before it.
    if (r.kind == MessageReference::Kind::Line)
      while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    Check(a.holder == HolderText(index.At(at)), "a place is held as the index holds it");
  }
}

}  // namespace

// The same bytes serve as a compiler message and as a map. For the places the messages are fixed
// and the input is the map, so even a tiny map is asked for entities, brushes and lines it may not
// have.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckMessage(input);
  CheckIndex(input);
  CheckPlaces(input,
              "Entity 0 Entity 1 Entity 2, Brush 0 Entity 0, Brush 1 Entity 1, Brush 0 Entity -1, Brush 0 "
              "line 1 line 2 line 3 line 5 line 8 Reached occupant \"a\" at (0 0 0)");
  return 0;
}
