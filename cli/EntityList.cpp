#include "cli/EntityList.h"

#include "cli/Messages.h"
#include "platform/core/InputFile.h"
#include "platform/core/StandardOutput.h"
#include "tools/numbering/NumberBrushes.h"

#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace cli {

namespace {

constexpr std::size_t kNowhere = std::size_t(-1);
constexpr std::size_t kOutputPart = std::size_t(64) << 10;

bool IsSpace(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

bool StartsWithWord(std::string_view token, std::string_view word) {
  if (token.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(token[i])) != word[i]) return false;
  return true;
}

struct Row {
  std::int64_t entity;
  std::string classname;
  std::string targetname;
  std::size_t line;  // 0-based
  std::size_t brushes = 0;
  std::size_t others = 0;  // patches and any other primitive
};

// Collects the rows as the numbering meets the blocks. The entity's keys are
// read from its own text, outside its brushes, with the numbering's rules:
// a quoted string ends at its closing quote or the line end, and a "//"
// outside quotes starts a comment that runs to the line end.
class EntityCollector : public NumberingObserver {
 public:
  EntityCollector(std::string_view text, std::function<void(const Row&)> done)
      : m_text(text), m_done(std::move(done)) {}

  void BlockOpened(const NumberedBlock& block) override {
    if (m_level == 1 && m_ownText != kNowhere) ReadKeys(m_ownText, block.offset);
    if (block.label == NumberedBlock::Label::Entity) {
      if (m_row) m_done(*m_row);
      m_row = Row{block.entity, {}, {}, block.line};
      m_ownText = block.offset + 1;
    } else if (block.level == 2 && block.label == NumberedBlock::Label::Brush && m_row &&
               m_row->entity == block.entity) {
      if (IsBrush(block.offset + 1))
        ++m_row->brushes;
      else
        ++m_row->others;
    }
    m_level = block.level;
  }

  void BlockClosed(std::int64_t level, std::size_t offset) override {
    if (level == 1 && m_ownText != kNowhere) {
      ReadKeys(m_ownText, offset);
      m_ownText = kNowhere;
    } else if (level == 2 && m_ownText != kNowhere) {
      m_ownText = offset + 1;
    }
    m_level = level - 1;
  }

  // The last row, once the text has ended.
  void Finish() {
    if (m_row) m_done(*m_row);
    m_row.reset();
  }

 private:
  // A primitive is a brush when its first word is a plane "(", "brushDef…"
  // or nothing; "patchDef…" and any other word are other primitives.
  bool IsBrush(std::size_t at) const {
    while (at < m_text.size()) {
      if (IsSpace(m_text[at])) {
        ++at;
      } else if (m_text.compare(at, 2, "//") == 0) {
        while (at < m_text.size() && !IsLineEnd(m_text[at])) ++at;
      } else {
        break;
      }
    }
    if (at == m_text.size() || m_text[at] == '(' || m_text[at] == '}') return true;
    return StartsWithWord(m_text.substr(at), "brushdef");
  }

  void ReadKeys(std::size_t begin, std::size_t end) {
    if (end <= begin || end > m_text.size()) return;
    const std::string_view text = m_text.substr(begin, end - begin);
    std::string_view key;
    bool haveKey = false;
    for (std::size_t i = 0; i < text.size();) {
      const char c = text[i];
      if (IsLineEnd(c)) {
        haveKey = false;
        ++i;
      } else if (c == '"') {
        std::size_t close = i + 1;
        while (close < text.size() && text[close] != '"' && !IsLineEnd(text[close])) ++close;
        const std::string_view quoted = text.substr(i + 1, close - i - 1);
        if (haveKey) {
          Keep(key, quoted);
          haveKey = false;
        } else {
          key = quoted;
          haveKey = true;
        }
        i = close < text.size() && text[close] == '"' ? close + 1 : close;
      } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
        while (i < text.size() && !IsLineEnd(text[i])) ++i;
      } else {
        ++i;
      }
    }
  }

  void Keep(std::string_view key, std::string_view value) {
    Row& row = *m_row;
    if (key == "classname" && row.classname.empty()) row.classname = value;
    if (key == "targetname" && row.targetname.empty()) row.targetname = value;
  }

  std::string_view m_text;
  std::function<void(const Row&)> m_done;  // told of each row once it can change no more
  std::optional<Row> m_row;                // the current entity's
  std::int64_t m_level = 0;
  std::size_t m_ownText = kNowhere;  // where the current entity's own text goes on
};

// A value in one table cell: tabs become spaces.
void AppendCell(std::string& out, std::string_view value) {
  for (const char c : value) out.push_back(c == '\t' ? ' ' : c);
}

}  // namespace

int ListEntities(const std::string& map) {
  InputFile file;
  std::string reason;
  if (!(IsStandardInput(map) ? file.OpenStandardInput(&reason) : file.Open(map, &reason))) {
    CannotRead(map, reason);
    return 1;
  }
  // Each row is written once its entity has ended, in parts of about 64 KiB.
  std::string out = "entity\tclassname\ttargetname\tline\tbrushes\tpatches\n";
  bool written = true;
  const auto writeOut = [&] {
    written = written && WriteStandardOutput(out);
    out.clear();
  };
  EntityCollector entities(file.Bytes(), [&](const Row& row) {
    out.append(std::to_string(row.entity)).push_back('\t');
    AppendCell(out, row.classname);
    out.push_back('\t');
    AppendCell(out, row.targetname);
    out.append("\t").append(std::to_string(row.line + 1));
    out.append("\t").append(std::to_string(row.brushes));
    out.append("\t").append(std::to_string(row.others)).push_back('\n');
    if (out.size() >= kOutputPart) writeOut();
  });
  ChunkedNumbering how;
  how.observer = &entities;
  how.splitLongLines = true;
  // The map's pages are given back behind each chunk: the keys read from an
  // earlier chunk are read from the file again.
  const std::string_view bytes = file.Bytes();
  NumberBrushesInChunks(
      bytes,
      [&](std::string_view, std::string_view input) {
        file.Release(static_cast<std::size_t>(input.data() - bytes.data()));
        return !file.Shortened();
      },
      how);
  if (file.Shortened()) {
    ShortenedWhileRead(map);
    return 1;
  }
  entities.Finish();
  writeOut();
  if (!written || !FlushStandardOutput()) {
    CannotWriteOutput();
    return 1;
  }
  return 0;
}

}  // namespace cli
