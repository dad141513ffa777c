/*
 * Finds where the lines, entities, brushes and occupants named in messages stand in a map's text,
 * in one forward reading. Want collects the references first; Start, Advance with growing ends and
 * Finish then read the text, or Read does all three; Find answers last. The numberer counts the
 * blocks and reports them through BlockOpened and BlockClosed, ScanLines counts the lines, and
 * EntityKeys reads the keys that identify an occupant. A line's place waits in m_held until the
 * blocks around it are told, so the order of the steps within an Advance matters.
 */
#include "tools/numbering/MessagePlaces.h"

#include "tools/numbering/ByteScan.h"
#include "tools/numbering/Numberer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

using numbering_detail::FindAny;

namespace {

// As a block's close it means not closed yet; as a limit it lies beyond every offset, so nothing
// is held back.
constexpr std::size_t kOpen = std::size_t(-1);
// How far the first line end is looked for, to number in the map's own style.
constexpr std::size_t kStyleWindow = std::size_t(64) << 10;

template <typename Number>
bool Parse(std::string_view digits, Number& value) {
  // The whole text has to be the number: "12x", an empty text and a value too large for Number all
  // fail.
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
}

std::string Counted(std::size_t count, const char* one, const char* many) {
  if (count == 0) return std::string("no ") + many;
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The three numbers of an occupant's message.
bool MessageOrigin(const MessageReference& reference, double (&xyz)[3]) {
  for (int i = 0; i < 3; ++i) {
    std::string_view number = reference.origin[i];
    if (!number.empty() && number[0] == '+') number.remove_prefix(1);
    if (std::from_chars(number.data(), number.data() + number.size(), xyz[i]).ec != std::errc()) return false;
  }
  return true;
}

void Tell(std::string* missing, std::string what) {
  if (missing) *missing = std::move(what);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void NumberRuns::Add(std::int64_t number) {
  // m_runs maps the first number of a run to its last, and runs neither overlap nor touch. With
  // 1-3 and 5-7 stored, adding 4 finds 5-7 as next and 1-3 before it, stretches the latter to 1-7
  // and erases the former. The test against kMax keeps number + 1 from overflowing.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  auto next = m_runs.upper_bound(number);
  const bool joinsNext = next != m_runs.end() && number < kMax && next->first == number + 1;
  if (next != m_runs.begin()) {
    const auto run = std::prev(next);
    // A number already in a run changes nothing, so duplicates count once. Past this test
    // run->second is below number, so adding 1 to it cannot overflow.
    if (number <= run->second) return;
    if (run->second + 1 == number) {
      run->second = joinsNext ? next->second : number;
      if (joinsNext) m_runs.erase(next);
      return;
    }
  }
  // The first number is the map's key, so a run that grows downwards is erased and stored anew: 4
  // joined to 5-7 becomes 4-7.
  if (joinsNext) {
    const std::int64_t last = next->second;
    m_runs.erase(next);
    m_runs.emplace(number, last);
    return;
  }
  m_runs.emplace(number, number);
}

std::size_t NumberRuns::Count() const {
  std::size_t count = 0;
  for (const auto& [first, last] : m_runs) count += std::size_t(last - first) + 1;
  return count;
}

MessagePlaces::MessagePlaces(std::string_view map) : m_map(map) {
  // The callback holds this object's address and looks at m_occupants when a classname is read, so
  // occupants added later by Want are seen too.
  m_keys.WantClassnames([this](std::string_view classname) {
    return std::any_of(m_occupants.begin(), m_occupants.end(),
                       [&](const Occupant& occupant) { return occupant.classname == classname; });
  });
}

// Destroying what m_numberer owns needs the full type of Numberer, which is known here.
MessagePlaces::~MessagePlaces() = default;

void MessagePlaces::Want(const MessageReference& reference) {
  std::int64_t entity = 0, brush = 0;
  switch (reference.kind) {
    case MessageReference::Kind::Entity:
      // Set even when the number does not parse: Find then still has the count of entities for its
      // answer.
      m_blocks = true;
      if (Parse(reference.entity, entity)) m_entities.emplace(entity, Found());
      break;
    case MessageReference::Kind::Brush:
      m_blocks = true;
      if (Parse(reference.entity, entity) && Parse(reference.brush, brush)) {
        // The entity is wanted along with its brush so that Find can tell a missing entity from a
        // missing brush in an entity that exists.
        m_entities.emplace(entity, Found());
        m_brushes.emplace(std::make_pair(entity, brush), Found());
        m_brushNumbers.emplace(entity, NumberRuns());
      }
      break;
    case MessageReference::Kind::Line: {
      // A line of a shader script or of another map is not the map's.
      if (!NamesMap(reference.file, m_map)) break;
      // Lines need the blocks as well, for the entity and brush that hold them.
      m_blocks = m_countLines = true;
      std::uint64_t number = 0;
      if (Parse(reference.line, number) && number >= 1 && number - 1 < std::numeric_limits<std::size_t>::max())
        m_lines.emplace(std::size_t(number - 1), Found());
      break;
    }
    case MessageReference::Kind::Occupant: {
      Occupant occupant;
      if (!MessageOrigin(reference, occupant.origin)) break;
      m_blocks = true;
      if (FindOccupant(reference)) break;
      occupant.classname = reference.classname;
      m_occupants.push_back(std::move(occupant));
      break;
    }
  }
}

// Whether what was asked for covers this reference. It is also true where Find needs no place to
// answer: a number that does not parse, a line past the last one counted, or a line of another
// file.
bool MessagePlaces::Wants(const MessageReference& reference) const {
  std::int64_t entity = 0, brush = 0;
  switch (reference.kind) {
    case MessageReference::Kind::Entity:
      return m_blocks && (!Parse(reference.entity, entity) || m_entities.count(entity));
    case MessageReference::Kind::Brush:
      return m_blocks &&
             (!Parse(reference.entity, entity) || !Parse(reference.brush, brush) || m_brushes.count({entity, brush}));
    case MessageReference::Kind::Line: {
      if (!NamesMap(reference.file, m_map)) return true;
      std::uint64_t number = 0;
      return m_countLines &&
             (!Parse(reference.line, number) || number < 1 || number > m_lineCount || m_lines.count(number - 1));
    }
    case MessageReference::Kind::Occupant: {
      double xyz[3];
      return !MessageOrigin(reference, xyz) || FindOccupant(reference);
    }
  }
  return false;
}

const MessagePlaces::Occupant* MessagePlaces::FindOccupant(const MessageReference& reference) const {
  double xyz[3];
  if (!MessageOrigin(reference, xyz)) return nullptr;
  // The coordinates are compared as parsed numbers, so "+8" and "8.0" name the same occupant.
  for (const Occupant& occupant : m_occupants)
    if (occupant.classname == reference.classname && std::equal(std::begin(xyz), std::end(xyz), occupant.origin))
      return &occupant;
  return nullptr;
}

void MessagePlaces::Start(std::string_view text) {
  m_text = text;
  m_read = 0;
  // The wanted lines are walked in ascending order beside the text, so Want has to be done before
  // this.
  m_nextLine = m_lines.begin();
  // The first line has no line end in front of it that ScanLines could meet.
  if (m_countLines) LineStarts(0);
  if (!m_blocks) return;
  // Numbered in the map's own line-end style, which goes fastest; the blocks are the same in any.
  const char* const window = text.data() + std::min(text.size(), kStyleWindow);
  const char* const first = FindAny<'\r', '\n'>(text.data(), window);
  // Without a line end in the window CR LF is taken, and a CR as the window's last byte counts as
  // a lone CR.
  const std::string_view style = first == window                          ? "\r\n"
                                 : *first == '\n'                         ? "\n"
                                 : first + 1 < window && first[1] == '\n' ? "\r\n"
                                                                          : "\r";
  m_numberer = std::make_unique<numbering_detail::Numberer>(m_out, numbering_detail::LineEnds{style, style});
  m_numberer->ReportBlocks(this, text.data());
  m_numberer->LookAheadUpTo(text.data() + text.size());
}

void MessagePlaces::Advance(std::size_t end) {
  end = std::min(end, m_text.size());
  // A CR LF is read whole.
  if (end < m_text.size() && end > m_read && m_text[end - 1] == '\r') --end;
  // With "a\r\nb" an end of 2 falls between CR and LF and is drawn back to 1; the CR waits for the
  // next call. If that leaves nothing new, nothing is read.
  if (end <= m_read) return;
  if (!m_blocks) {
    m_read = end;
    return;
  }
  // Lines go before blocks: BlockOpened settles the holders of the places in front of its brace,
  // so these have to be in m_held by then.
  if (m_countLines) ScanLines(end);
  m_numberer->Feed(m_text.substr(m_read, end - m_read), m_read > 0);
  // The numbered text itself is not used; only as much of its tail stays as the numberer says it
  // holds back.
  m_out.erase(0, m_out.size() - std::min(m_out.size(), m_numberer->HeldBack()));
  m_read = end;
  // The reading of keys stops at a brace from m_decided on, since the numberer has not told yet
  // whether a brush opens there.
  if (m_keysOf.found) m_keys.ReadTo(m_text, end, m_decided);
}

void MessagePlaces::Finish() {
  Advance(m_text.size());
  if (m_numberer) {
    // Advance returns early on an empty text, so the numberer gets its one Feed here.
    if (m_text.empty()) m_numberer->Feed(m_text, false);
    m_numberer->Finish();
    m_numberer.reset();
    m_out = std::string();
  }
  if (m_seeking) {
    // A last line of blanks: its place is the text's end.
    m_held.emplace_back(m_text.size(), m_seeking);
    m_seeking = nullptr;
  }
  // All blocks are told now, so every place still waiting gets its holder; a block that never
  // closed holds up to the text's end.
  HoldUpTo(kOpen);
  // An entity without a closing brace ends with the text, and its keys count all the same.
  if (m_keysOf.found) {
    m_keys.ReadTo(m_text, m_text.size(), kOpen);
    EntityEnded();
  }
}

void MessagePlaces::Read(std::string_view text) {
  Start(text);
  // The last step is left to Finish, which also reads a text no longer than one step.
  for (std::size_t end = kStepBytes; end < text.size(); end += kStepBytes) Advance(end);
  Finish();
}

std::size_t MessagePlaces::Behind() const {
  std::size_t behind = m_read;
  // While a brush is being passed, the key reader's position stays at the opening brace, but
  // BrushClosed will jump beyond it, so those bytes are not needed again.
  if (m_keysOf.found && m_keys.Reading() && !m_keys.InBrush()) behind = std::min(behind, m_keys.Behind());
  if (m_seeking) behind = std::min(behind, m_seekAt);
  return behind;
}

void MessagePlaces::ScanLines(std::size_t end) {
  const char* const data = m_text.data();
  const char* const textEnd = data + m_text.size();
  // A search for a first byte that the last step's end cut short goes on before new lines are
  // looked for.
  if (m_seeking) SeekFirstByte(end);
  for (const char* p = data + m_read; (p = FindAny<'\r', '\n'>(p, data + end)) != data + end;) {
    // Advance never ends a step between CR and LF, so p does not pass data + end.
    p += linemodel::LineEndLength(p, textEnd);
    ++m_lineCount;
    LineStarts(std::size_t(p - data));
    if (m_seeking) SeekFirstByte(end);
  }
}

// Line m_lineCount - 1 starts at offset.
void MessagePlaces::LineStarts(std::size_t offset) {
  // Lines arrive in ascending order, so one iterator into the sorted m_lines replaces a lookup for
  // each line.
  if (m_nextLine == m_lines.end() || m_nextLine->first != m_lineCount - 1) return;
  Found& line = m_nextLine->second;
  ++m_nextLine;
  line.found = true;
  line.place.line = m_lineCount - 1;
  line.place.column = 0;
  line.place.offset = offset;
  m_seeking = &line;
  m_seekAt = offset;
}

// The line's first byte that is not a blank: a brace on it is its block's.
void MessagePlaces::SeekFirstByte(std::size_t end) {
  while (m_seekAt < end && IsBlank(m_text[m_seekAt])) ++m_seekAt;
  // Nothing but blanks up to end: m_seeking stays set and the next step goes on from m_seekAt. A
  // line end is no blank, so an empty line is held at its own line end.
  if (m_seekAt == end) return;
  m_held.emplace_back(m_seekAt, m_seeking);
  m_seeking = nullptr;
}

std::string MessagePlaces::Holder(std::size_t offset) const {
  std::string holder;
  // A closing brace still belongs to its block: with a close at 50, offset 50 is inside and 51 is
  // outside.
  if (!m_entity.is || (m_entity.close != kOpen && m_entity.close < offset)) return holder;
  holder = "Entity " + std::to_string(m_entity.number);
  if (m_brush.is && (m_brush.close == kOpen || m_brush.close >= offset))
    holder += ", Brush " + std::to_string(m_brush.number);
  return holder;
}

// The places before offset are held by the blocks told so far: blocks open
// in the order of the text, and none that closes later closes before them.
void MessagePlaces::HoldUpTo(std::size_t offset) {
  // The comparison is strict so that a brace gets its own block. A line that starts at 100 with
  // two blanks and a brace is held at 102; the block opening at 102 leaves it waiting, and a later
  // call names that block as its holder.
  while (!m_held.empty() && m_held.front().first < offset) {
    m_held.front().second->place.holder = Holder(m_held.front().first);
    m_held.pop_front();
  }
}

void MessagePlaces::BlockOpened(const NumberedBlock& block) {
  // This has to run before m_entity and m_brush change, or the places in front of the brace would
  // get the new block as their holder.
  HoldUpTo(block.offset);
  // Every brace before this one is told: none of them opens a brush.
  if (m_keysOf.found) m_keys.ReadTo(m_text, block.offset, block.offset);
  m_decided = block.offset + 1;
  const auto found = [&](Found& f) {
    // The first block with a number keeps the place; a later one with the same number is ignored.
    if (f.found) return;
    f.found = true;
    f.place.line = block.line;
    f.place.column = block.column;
    f.place.offset = block.offset;
    f.place.holder = Holder(block.offset);
  };
  if (block.label == NumberedBlock::Label::Entity) {
    // The previous entity's keys are still being read when it never closed; it ends where this one
    // opens.
    if (m_keysOf.found) EntityEnded();
    // Set before found() runs, so that the entity's own place names it as holder.
    m_entity = {true, block.entity, kOpen};
    m_brush = {};
    m_entityNumbers.Add(block.entity);
    if (const auto it = m_entities.find(block.entity); it != m_entities.end()) found(it->second);
    if (!m_occupants.empty()) {
      m_keysOf = Found();
      found(m_keysOf);
      m_keys.Begin(block.offset + 1);
    }
  } else if (block.label == NumberedBlock::Label::Brush) {
    // Only a brush at level 2 becomes a holder and is skipped by the key reader; one at another
    // level is still counted and can be found.
    if (block.level == 2) {
      m_brush = {true, block.brush, kOpen};
      if (m_keysOf.found) m_keys.BrushOpened(block.offset);
    }
    if (!m_brushes.empty()) {
      if (const auto it = m_brushNumbers.find(block.entity); it != m_brushNumbers.end()) it->second.Add(block.brush);
      if (const auto it = m_brushes.find({block.entity, block.brush}); it != m_brushes.end()) found(it->second);
    }
  }
}

void MessagePlaces::BlockClosed(std::int64_t level, std::size_t offset) {
  // Levels pair their braces like a stack: a close at level 1 ends the last
  // entity, one at level 2 the last brush opened at level 2.
  if (level == 1 && m_entity.is && m_entity.close == kOpen) {
    // The offset is kept rather than the entity dropped, because places in front of the close may
    // still wait in m_held.
    m_entity.close = offset;
    if (m_keysOf.found) {
      m_keys.ReadTo(m_text, offset, offset);
      EntityEnded();
    }
  } else if (level == 2 && m_brush.is && m_brush.close == kOpen) {
    m_brush.close = offset;
    if (m_keysOf.found) m_keys.BrushClosed(offset);
  }
}

// The entity whose keys were read has ended: the occupants of its classname
// take it when its origin is the nearest yet, to within the rounding of
// printed coordinates.
void MessagePlaces::EntityEnded() {
  m_keys.End(m_text);
  const Found entity = m_keysOf;
  // Cleared so that the same entity is not ended again at the next opening or in Finish.
  m_keysOf = Found();
  if (!m_keys.HasClassname() || !m_keys.HasOrigin()) return;
  const double(&xyz)[3] = m_keys.Origin();
  for (Occupant& occupant : m_occupants) {
    if (occupant.classname != m_keys.Classname()) continue;
    double distance = 0;
    // The distance is the largest difference on one axis: (10 20 30) against (10.4 20 29.7) gives
    // 0.4. Of entities equally near, the first stays.
    for (int i = 0; i < 3; ++i) distance = std::max(distance, std::fabs(xyz[i] - occupant.origin[i]));
    if (distance < occupant.distance) {
      occupant.distance = distance;
      occupant.place = entity;
    }
  }
}

// False with an empty missing means that the reference is no matter of this map, does not parse as
// an origin, or names a line that exists but was not asked for. An entity, brush or occupant that
// was not asked for is told as missing, so Wants has to be consulted to tell the two apart.
bool MessagePlaces::Find(const MessageReference& reference, Place& place, std::string* missing) const {
  if (missing) missing->clear();
  std::int64_t entity = 0, brush = 0;
  const auto entityFound = [&](std::int64_t number) {
    const auto it = m_entities.find(number);
    return it != m_entities.end() && it->second.found ? &it->second : nullptr;
  };
  switch (reference.kind) {
    case MessageReference::Kind::Line: {
      if (!NamesMap(reference.file, m_map)) return false;
      std::uint64_t number = 0;
      if (!Parse(reference.line, number) || number < 1 || number > m_lineCount) {
        Tell(missing,
             "line " + std::string(reference.line) + " (the map has " + Counted(m_lineCount, "line", "lines") + ")");
        return false;
      }
      const auto it = m_lines.find(std::size_t(number - 1));
      if (it == m_lines.end() || !it->second.found) return false;
      place = it->second.place;
      return true;
    }
    case MessageReference::Kind::Entity:
      if (Parse(reference.entity, entity)) {
        if (const Found* f = entityFound(entity)) {
          place = f->place;
          return true;
        }
      }
      // Distinct numbers are counted, so two entities with the same number count as one. A result
      // reads "Entity 12 (the map has 3 entities)".
      Tell(missing, "Entity " + std::string(reference.entity) + " (the map has " +
                        Counted(m_entityNumbers.Count(), "entity", "entities") + ")");
      return false;
    case MessageReference::Kind::Brush: {
      const bool parsed = Parse(reference.entity, entity) && Parse(reference.brush, brush);
      if (parsed) {
        const auto it = m_brushes.find({entity, brush});
        if (it != m_brushes.end() && it->second.found) {
          place = it->second.place;
          return true;
        }
      }
      const std::string what = "Entity " + std::string(reference.entity) + ", Brush " + std::string(reference.brush);
      const auto numbers = m_brushNumbers.find(entity);
      // If the entity exists, its own brushes are counted, as in "Entity 2, Brush 9 (entity 2 has
      // 4 brushes)"; otherwise the map's entities are. Testing parsed first keeps a number left
      // from a failed parse out of the choice.
      if (parsed && entityFound(entity) && numbers != m_brushNumbers.end())
        Tell(missing, what + " (entity " + std::string(reference.entity) + " has " +
                          Counted(numbers->second.Count(), "brush", "brushes") + ")");
      else
        Tell(missing, what + " (the map has " + Counted(m_entityNumbers.Count(), "entity", "entities") + ")");
      return false;
    }
    case MessageReference::Kind::Occupant: {
      double wanted[3];
      if (!MessageOrigin(reference, wanted)) return false;
      const Occupant* occupant = FindOccupant(reference);
      if (occupant && occupant->place.found) {
        place = occupant->place.place;
        return true;
      }
      Tell(missing, "entity \"" + std::string(reference.classname) + "\" at (" + std::string(reference.origin[0]) +
                        " " + std::string(reference.origin[1]) + " " + std::string(reference.origin[2]) + ")");
      return false;
    }
  }
  return false;
}
