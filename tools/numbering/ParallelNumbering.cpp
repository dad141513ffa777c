#include "tools/numbering/ParallelNumbering.h"

#include "platform/core/InputFile.h"
#include "platform/core/LineModel.h"
#include "tools/numbering/Numberer.h"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

using numbering_detail::BlockCount;
using numbering_detail::Numberer;

namespace {

constexpr unsigned kMostThreads = 8;
// A thread reading a chunk can map the bytes before it that share its piece of the file.
constexpr std::size_t kLargestPage = InputFile::kLargestMappedPiece;

std::size_t Offset(std::string_view text, const char* at) { return static_cast<std::size_t>(at - text.data()); }
std::size_t AlignDown(std::size_t offset) { return offset / kLargestPage * kLargestPage; }
std::size_t AlignUp(std::size_t offset) { return AlignDown(offset + kLargestPage - 1); }

// Lets go of the pages of a stretch as it is read, in whole pieces.
class LetGo {
 public:
  explicit LetGo(const ParallelNumbering& how) : m_how(how) {}
  // [begin, end) has been read; begin follows what was read before.
  void Read(std::size_t begin, std::size_t end) {
    if (!m_started) m_to = AlignUp(begin);
    m_started = true;
    const std::size_t to = AlignDown(end);
    if (m_how.read && m_to < to) m_how.read(m_to, to);
    m_to = std::max(m_to, to);
  }

 private:
  const ParallelNumbering& m_how;
  bool m_started = false;
  std::size_t m_to = 0;
};

// Runs work(k) for every k below count, on a few threads and the caller's, and consume(k)
// on the caller's thread in the order of k once work(k) is done. No work is begun more
// than window places after the first not consumed, so that what work leaves for consume
// can stay in window places reused in turn.
class OrderedRun {
 public:
  OrderedRun(std::size_t count, std::size_t window)
      : m_count(count), m_window(std::max<std::size_t>(window, 1)), m_done(count, 0) {}

  // False as soon as consume returns false.
  template <class Work, class Consume>
  bool Run(unsigned helpers, const Work& work, const Consume& consume) {
    std::vector<std::thread> threads;
    try {
      for (unsigned i = 0; i < helpers && i + 1 < m_count; ++i) threads.emplace_back([this, &work] { Help(work); });
    } catch (const std::system_error&) {
      // No more threads to be had: fewer do the work.
    }
    bool going = true;
    for (std::size_t k = 0; k < m_count && going; ++k) {
      {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_done[k]) {
          if (CanBegin())
            Take(lock, work);
          else
            m_workDone.wait(lock);
        }
      }
      going = consume(k);
      std::lock_guard<std::mutex> lock(m_mutex);
      m_consumed = k + 1;
      m_roomMade.notify_one();  // one more work may begin
    }
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stopped = true;
    }
    m_roomMade.notify_all();
    for (std::thread& t : threads) t.join();
    return going;
  }

 private:
  bool CanBegin() const { return m_next < m_count && m_next < m_consumed + m_window; }

  template <class Work>
  void Take(std::unique_lock<std::mutex>& lock, const Work& work) {
    const std::size_t k = m_next++;
    lock.unlock();
    work(k);
    lock.lock();
    m_done[k] = 1;
    if (k == m_consumed) m_workDone.notify_one();  // the caller waits for no other
  }

  template <class Work>
  void Help(const Work& work) {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_roomMade.wait(lock, [this] { return m_stopped || m_next >= m_count || CanBegin(); });
      if (m_stopped || m_next >= m_count) return;
      Take(lock, work);
    }
  }

  const std::size_t m_count, m_window;
  std::vector<char> m_done;
  std::size_t m_next = 0, m_consumed = 0;
  bool m_stopped = false;
  std::mutex m_mutex;
  std::condition_variable m_workDone;  // the caller waits on it for the work it is to consume
  std::condition_variable m_roomMade;  // the helpers wait on it for a work they may begin
};

// The text is read in slots of chunkBytes; the chunk of a slot is a stretch of whole lines,
// from the first line that starts in the slot up to the next slot's chunk. A slot where no
// line starts has no chunk; a chunk that holds a line longer than a slot is numbered in
// pieces. Each thread finds the bounds of its own chunks, so that no thread reads ahead of
// the pages it is given.
struct Chunk {
  std::size_t begin = 0, end = 0;
  bool empty = false;
  bool longLine = false;
};

class Slots {
 public:
  Slots(std::string_view text, std::size_t slotBytes)
      : m_text(text), m_slot(slotBytes), m_count(std::max<std::size_t>(1, (text.size() + slotBytes - 1) / slotBytes)) {}
  std::size_t Count() const { return m_count; }
  // The first byte a look at slot k reads.
  std::size_t FirstRead(std::size_t k) const { return k == 0 ? 0 : k * m_slot - 1; }

  // The chunk of slot k. passed(begin, end) is told of each slot that a long line fills,
  // once it has been looked through.
  template <class Passed>
  Chunk ChunkOf(std::size_t k, const Passed& passed) const {
    Chunk chunk;
    chunk.begin = Start(k);
    chunk.empty = chunk.begin == kNone;
    if (chunk.empty) return chunk;
    chunk.end = m_text.size();
    for (std::size_t j = k + 1; j < m_count; ++j) {
      const std::size_t next = Start(j);
      if (next != kNone) {
        chunk.end = next;
        break;
      }
      passed(FirstRead(j), std::min(m_text.size(), (j + 1) * m_slot - 1));
    }
    chunk.longLine = chunk.end - chunk.begin > 2 * m_slot;
    return chunk;
  }

 private:
  static constexpr std::size_t kNone = ~std::size_t(0);
  // After the first LF from the last byte of slot k - 1 on, within slot k.
  std::size_t Start(std::size_t k) const {
    if (k == 0) return 0;
    const char* const data = m_text.data();
    const std::size_t from = FirstRead(k), to = std::min(m_text.size(), (k + 1) * m_slot - 1);
    if (from >= to) return kNone;
    const char* const lf = numbering_detail::FindAny<'\n'>(data + from, data + to);
    if (lf == data + to || std::size_t(lf + 1 - data) == m_text.size()) return kNone;
    return static_cast<std::size_t>(lf + 1 - data);
  }

  std::string_view m_text;
  std::size_t m_slot, m_count;
};

// The work of slot k begins only once the slots a window before it are done with: the
// pages that only those read may go, from the thread of the work, so that the caller's
// thread, which hands the chunks on, does not wait for it. Over a pass this lets go of
// everything up to the last window's slots, which the last slot lets go of.
void LetGoBehind(const Slots& slots, std::size_t k, std::size_t window, const ParallelNumbering& how) {
  if (!how.read || k < window) return;
  const std::size_t from = AlignDown(slots.FirstRead(k - window)), to = AlignDown(slots.FirstRead(k - window + 1));
  if (from < to) how.read(from, to);
}
void LetGoOfTheLast(const Slots& slots, std::size_t window, std::size_t size, const ParallelNumbering& how) {
  const std::size_t from = slots.Count() > window ? AlignDown(slots.FirstRead(slots.Count() - window)) : 0;
  if (how.read && from < size) how.read(from, size);
}

// Each block opened (+1) and closed (-1), in order.
class BlockSteps : public NumberingObserver {
 public:
  std::vector<std::int8_t> steps;
  void BlockOpened(const NumberedBlock&) override { steps.push_back(1); }
  void BlockClosed(std::int64_t, std::size_t) override { steps.push_back(-1); }
};

// The counts after the steps.
void Replay(BlockCount& blocks, const std::vector<std::int8_t>& steps) {
  for (const std::int8_t step : steps) {
    if (step > 0)
      blocks.Opened();
    else
      blocks.Closed();
  }
}

// A short chunk numbered into out from blocks, which it leaves at the counts after it.
void NumberChunk(std::string_view text, const Chunk& chunk, std::string_view lineEnd, BlockCount& blocks,
                 std::string& out, NumberingObserver* observer = nullptr) {
  out.clear();
  Numberer numberer(out, {lineEnd, lineEnd});
  numberer.StartFrom(blocks);
  numberer.ReportBlocks(observer, text.data());
  numberer.LookAheadUpTo(text.data() + text.size());
  numberer.Feed(text.substr(chunk.begin, chunk.end - chunk.begin));
  if (chunk.end == text.size()) numberer.Finish();
  blocks = numberer.Blocks();
}

// The blocks a short chunk opens and closes, told to steps. Only a line with a brace can
// open or close one, and what a line does depends on nothing before it: those lines alone
// are numbered, each as a line of its own, and the output is thrown away.
void CountBlocks(std::string_view text, const Chunk& chunk, BlockSteps& steps, std::string& scratch) {
  using numbering_detail::FindAny;
  using numbering_detail::IsLineEnd;
  scratch.clear();
  Numberer numberer(scratch, {"\n", "\n"});
  numberer.ReportBlocks(&steps, text.data());
  numberer.LookAheadUpTo(text.data() + text.size());
  const char* const begin = text.data() + chunk.begin;
  const char* const end = text.data() + chunk.end;
  const numbering_detail::ByteClassifier classify = numbering_detail::FastestClassifier();
  for (const char* p = begin;;) {
    // The next brace, 64 bytes looked at at a time while that many are left.
    const char* brace = nullptr;
    while (brace == nullptr && end - p >= 64) {
      const std::uint64_t braces = classify(p).braces;
      if (braces != 0)
        brace = p + std::countr_zero(braces);
      else
        p += 64;
    }
    if (brace == nullptr) brace = FindAny<'{', '}'>(p, end);
    if (brace == end) break;
    const char* line = brace;
    while (line > begin && (line[-1] == ' ' || line[-1] == '\t')) --line;
    const char* after = brace + 1;
    while (after < end && (*after == ' ' || *after == '\t')) ++after;
    if ((line == begin || IsLineEnd(line[-1])) && after < end && IsLineEnd(*after)) {
      // A brace alone on its line, the common case: it opens or closes a block.
      if (*brace == '{')
        steps.steps.push_back(1);
      else
        steps.steps.push_back(-1);
      p = after + numbering_detail::LineEndLength(after, end);
      continue;
    }
    while (line > begin && !IsLineEnd(line[-1])) --line;
    const char* next = FindAny<'\r', '\n'>(brace, end);
    if (next != end) next += numbering_detail::LineEndLength(next, end);
    numberer.Feed(std::string_view(line, static_cast<std::size_t>(next - line)));
    if (scratch.size() > (std::size_t(64) << 10)) scratch.clear();  // nothing is held back between lines
    p = next;
  }
  if (chunk.end == text.size()) numberer.Finish();
}

ChunkedNumbering LongLineNumbering(std::string_view lineEnd, std::size_t chunkBytes, NumberingObserver* observer) {
  ChunkedNumbering how;
  how.lineEnd = lineEnd;
  how.chunkBytes = chunkBytes;
  how.splitLongLines = true;
  how.observer = observer;
  return how;
}

// The first pass: the chunks, the line ends of the whole text, and the counts each chunk
// starts with.
linemodel::LineEnd CountChunks(std::string_view text, const Slots& slots, std::vector<Chunk>& chunks,
                               std::vector<BlockCount>& starts, const ParallelNumbering& how, std::size_t window) {
  // Apart in memory: each is written by one thread at a time, byte by byte.
  struct alignas(64) Counted {
    linemodel::LineEndCounter lineEnds;
    BlockSteps steps;
    std::string scratch;  // the numbered text, thrown away
  };
  std::vector<Counted> counted(window);
  linemodel::LineEndCounter lineEnds;
  BlockCount blocks;
  OrderedRun run(slots.Count(), window);
  run.Run(
      how.helpers,
      [&](std::size_t k) {
        LetGoBehind(slots, k, window, how);
        // The slots a long line fills are let go of as they are looked through, and again
        // behind its pieces.
        LetGo looked(how);
        const Chunk chunk = chunks[k] =
            slots.ChunkOf(k, [&looked](std::size_t begin, std::size_t end) { looked.Read(begin, end); });
        if (chunk.empty) return;
        Counted& mine = counted[k % window];
        mine.lineEnds = {};
        mine.steps.steps.clear();
        if (!chunk.longLine) {
          mine.lineEnds.Count(text.substr(chunk.begin, chunk.end - chunk.begin));
          CountBlocks(text, chunk, mine.steps, mine.scratch);
          return;
        }
        // A long line is read piece by piece.
        LetGo read(how);
        BlockCount none;
        numbering_detail::NumberSpan(
            text, chunk.begin, chunk.end, none,
            [&](std::string_view, std::string_view input) {
              mine.lineEnds.Count(input);
              read.Read(Offset(text, input.data()), Offset(text, input.data() + input.size()));
              return true;
            },
            LongLineNumbering("\n", how.chunkBytes, &mine.steps), mine.scratch);
      },
      [&](std::size_t k) {
        if (!chunks[k].empty) {
          const Counted& mine = counted[k % window];
          lineEnds.Append(mine.lineEnds);
          starts[k] = blocks;
          Replay(blocks, mine.steps.steps);
        }
        if (k + 1 == slots.Count()) LetGoOfTheLast(slots, window, text.size(), how);
        return true;
      });
  return lineEnds.Style();
}

}  // namespace

unsigned NumberingHelpers() {
  const unsigned processors = std::thread::hardware_concurrency();
  return std::min(processors, kMostThreads) - (processors > 0 ? 1 : 0);
}

bool NumberBrushesInParallel(std::string_view text, const TextChunkSink& sink, const ParallelNumbering& how) {
  const std::size_t chunkBytes = std::max<std::size_t>(how.chunkBytes, 1);
  const Slots slots(text, chunkBytes);
  std::vector<Chunk> chunks(slots.Count());
  std::vector<BlockCount> starts(slots.Count());
  const std::size_t window = 2 * (std::size_t(how.helpers) + 1);
  const std::string_view lineEnd = linemodel::LineEndChars(CountChunks(text, slots, chunks, starts, how, window));

  // The second pass: short chunks are numbered on any thread, each into its place; a long
  // one is numbered when its turn comes, in pieces handed to the sink as they are done.
  // Apart in memory: each is written by one thread at a time, byte by byte.
  struct alignas(64) Numbered {
    std::string out;
    BlockCount end;
  };
  std::vector<Numbered> numbered(window);
  std::string scratch;
  BlockCount blocks;  // the counts after the chunks handed to the sink
  const auto handOn = [&](std::size_t k) {
    const Chunk& chunk = chunks[k];
    if (chunk.empty) return true;
    if (chunk.longLine) {
      LetGo read(how);
      return numbering_detail::NumberSpan(
          text, chunk.begin, chunk.end, blocks,
          [&](std::string_view out, std::string_view input) {
            read.Read(Offset(text, input.data()), Offset(text, input.data() + input.size()));
            return sink(out, input);
          },
          LongLineNumbering(lineEnd, chunkBytes, nullptr), scratch);
    }
    Numbered& mine = numbered[k % window];
    // The first pass's counts are only relied on once the chunk before ended with them.
    if (!(starts[k] == blocks)) {
      if (how.renumbered) ++*how.renumbered;
      mine.end = blocks;
      NumberChunk(text, chunk, lineEnd, mine.end, mine.out);
    }
    blocks = mine.end;
    return sink(mine.out, text.substr(chunk.begin, chunk.end - chunk.begin));
  };
  OrderedRun run(slots.Count(), window);
  return run.Run(
      how.helpers,
      [&](std::size_t k) {
        LetGoBehind(slots, k, window, how);
        if (chunks[k].empty || chunks[k].longLine) return;
        Numbered& mine = numbered[k % window];
        mine.end = starts[k];
        NumberChunk(text, chunks[k], lineEnd, mine.end, mine.out);
      },
      [&](std::size_t k) {
        const bool handed = handOn(k);
        if (k + 1 == slots.Count()) LetGoOfTheLast(slots, window, text.size(), how);
        return handed;
      });
}
