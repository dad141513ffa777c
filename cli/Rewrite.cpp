#include "cli/Rewrite.h"

#include "cli/Messages.h"
#include "platform/core/InputFile.h"
#include "platform/core/InterruptedSave.h"
#include "platform/core/LineModel.h"
#include "platform/core/SafeSave.h"
#include "platform/core/StandardOutput.h"
#include "tools/numbering/NumberBrushes.h"
#include "tools/numbering/ParallelNumbering.h"
#include "tools/numbering/StripAnnotations.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace cli {

namespace {

// The save is handed the new text in parts of this size, each started on its way to the
// disk as it is written: small enough that the disk starts early and that a part is still
// in the processor's cache when it is written.
constexpr std::size_t kSaveBatchBytes = std::size_t(1) << 20;

// A map whose last save wrote it over in place and did not finish: with -i its text from
// before that save is put back first (false when that fails); otherwise the user is told.
bool LookForInterruptedSave(const std::string& path, bool putBack) {
  if (IsStandardInput(path)) return true;
  InterruptedSave interrupted;
  if (!interrupted.Find(path)) return true;
  if (!putBack) {
    LeftHalfSaved(path, interrupted.CopyPath());
    return true;
  }
  std::string error;
  if (!interrupted.Restore(&error)) {
    CannotPutBack(path, error);
    return false;
  }
  PutBack(path, interrupted.CopyPath());
  return true;
}

bool OpenMap(InputFile& file, const std::string& path) {
  std::string reason;
  const bool opened = IsStandardInput(path) ? file.OpenStandardInput(&reason) : file.Open(path, &reason);
  if (!opened) CannotRead(path, reason);
  return opened;
}

// The offset in the map just after a chunk's input.
std::size_t EndOf(const InputFile& file, std::string_view input) {
  return static_cast<std::size_t>(input.data() + input.size() - file.Bytes().data());
}

// Runs the transform over the map chunk by chunk.
bool Run(InputFile& file, Transform transform, const TextChunkSink& sink) {
  if (transform == Transform::Strip) return StripAnnotationsInChunks(file.Bytes(), sink);
  // The line-end style is found in a first pass over the whole map, whose pages are given
  // back behind it.
  ParallelNumbering how;
  how.read = [&file](std::size_t begin, std::size_t end) { file.ReleaseBetween(begin, end); };
  return NumberBrushesInParallel(file.Bytes(), sink, how);
}

// Gives the map's pages back behind the work, a few MiB at a time: each giving back costs
// a call and a flush of the address cache, whatever its size.
class PageReturn {
 public:
  explicit PageReturn(InputFile& file) : m_file(file) {}
  void UpTo(std::size_t offset) {
    if (offset < m_returned + kReturnStep && offset < m_file.Bytes().size()) return;
    m_file.Release(offset);
    m_returned = offset;
  }

 private:
  static constexpr std::size_t kReturnStep = std::size_t(4) << 20;
  InputFile& m_file;
  std::size_t m_returned = 0;
};

// Writes batches of the new text through a save on a thread of its own, a few batches
// queued at most, while the caller makes the next ones.
class SaveWriter {
 public:
  explicit SaveWriter(SafeSaveStream& save) : m_save(save) {
    try {
      m_thread = std::thread([this] { WriteQueued(); });
    } catch (const std::system_error&) {
      // No thread to be had: each batch is written when it is handed over.
    }
  }
  ~SaveWriter() { Wait(); }

  // Takes the batch (leaving it empty, with the capacity of an earlier one); false with
  // the message once a write failed.
  bool Hand(std::string& batch) {
    if (batch.empty()) return !m_failed;
    if (!m_thread.joinable()) {
      const bool written = m_save.Write(batch, &m_error);
      batch.clear();
      return written;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queued.size() < kQueued || m_failed; });
    if (m_failed) return false;
    m_queued.push_back(std::move(batch));
    batch = std::move(m_spare);
    batch.clear();
    m_changed.notify_all();
    return true;
  }

  // Waits until every batch handed over is written; false with the message when one was not.
  bool Wait() {
    if (m_thread.joinable()) {
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
      }
      m_changed.notify_all();
      m_thread.join();
    }
    return !m_failed && m_error.empty();
  }

  const std::string& Error() const { return m_error; }

 private:
  static constexpr std::size_t kQueued = 3;
  SafeSaveStream& m_save;
  std::thread m_thread;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::string> m_queued;
  std::string m_spare;  // a written batch's buffer, for the next one
  bool m_done = false;
  bool m_failed = false;
  std::string m_error;

  void WriteQueued() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
      m_changed.wait(lock, [this] { return !m_queued.empty() || m_done; });
      if (m_queued.empty()) return;
      std::string batch = std::move(m_queued.front());
      m_queued.pop_front();
      lock.unlock();
      std::string error;
      const bool written = m_save.Write(batch, &error);
      lock.lock();
      m_spare = std::move(batch);
      if (!written) {
        m_failed = true;
        m_error = error;
        m_queued.clear();
      }
      m_changed.notify_all();
      if (m_failed) return;
    }
  }
};

// Writes the new text into the file only from the first chunk that differs
// from the file's bytes on, so that a file that stays the same is not written.
// The map's pages are given back once they are read.
class InPlaceWriter {
 public:
  InPlaceWriter(const std::string& path, InputFile& file) : m_path(path), m_file(file), m_pages(file) {}

  bool Write(std::string_view output, std::string_view input) {
    if (!m_save) {
      if (output == input) {
        m_same += input.size();
        m_pages.UpTo(m_same);
        return true;
      }
      m_save.emplace(m_path);
      // Another program's change made while the map was read is not written over.
      m_save->RequireUnchanged(m_file.Stamp());
      if (!m_save->Open(&m_error)) return false;
      for (std::size_t at = 0; at < m_same; at += kSaveBatchBytes) {
        const std::size_t length = std::min(kSaveBatchBytes, m_same - at);
        if (!m_save->Write(m_file.Bytes().substr(at, length), &m_error)) return false;
      }
      m_writer.emplace(*m_save);
    }
    m_batch.append(output);
    m_pages.UpTo(EndOf(m_file, input));
    if (m_batch.size() < kSaveBatchBytes || m_writer->Hand(m_batch)) return true;
    m_error = m_writer->Error();
    return false;
  }

  void Cancel() {
    m_writer.reset();
    if (m_save) m_save->Cancel();
  }

  // False with a message when the file could not be saved.
  bool Finish() {
    if (!m_save && m_same == m_file.Bytes().size()) return true;
    if (m_save && m_error.empty()) {
      if (m_writer->Hand(m_batch) && m_writer->Wait()) {
        m_file.Close();  // every byte is read and written: the map is let go before it is replaced
        if (m_save->Commit(&m_error)) return true;
      }
      if (m_error.empty()) m_error = m_writer->Error();
    }
    Cancel();
    CannotSave(m_path, m_error);
    return false;
  }

 private:
  const std::string& m_path;
  InputFile& m_file;
  PageReturn m_pages;
  std::size_t m_same = 0;  // bytes at the start that the new text leaves as they are
  std::optional<SafeSaveStream> m_save;
  std::optional<SaveWriter> m_writer;  // declared after m_save: it stops first
  std::string m_batch;                 // new text not yet handed to the save
  std::string m_error;
};

}  // namespace

Outcome RewriteToOutput(const std::string& path, Transform transform) {
  InputFile file;
  LookForInterruptedSave(path, false);
  if (!OpenMap(file, path)) return Outcome::Failed;
  PageReturn pages(file);
  const bool written = Run(file, transform, [&](std::string_view output, std::string_view input) {
    if (file.Shortened() || !WriteStandardOutput(output)) return false;
    pages.UpTo(EndOf(file, input));
    return true;
  });
  if (file.Shortened()) {
    ShortenedWhileRead(path);
    return Outcome::Failed;
  }
  if (written) return Outcome::Done;
  CannotWriteOutput();
  return Outcome::OutputLost;
}

Outcome RewriteInPlace(const std::string& path, Transform transform) {
  InputFile file;
  // Mapped too: the save changes the file only when it commits, after the
  // last chunk was read.
  if (!LookForInterruptedSave(path, true) || !OpenMap(file, path)) return Outcome::Failed;
  if (file.ReadOnly()) {
    CannotSave(path, "it is read-only");
    return Outcome::Failed;
  }
  InPlaceWriter writer(path, file);
  Run(file, transform, [&](std::string_view output, std::string_view input) {
    return !file.Shortened() && writer.Write(output, input);
  });
  // Shortened while it was read: nothing is written, and the save's files go.
  if (file.Shortened()) {
    writer.Cancel();
    ShortenedWhileRead(path);
    return Outcome::Failed;
  }
  return writer.Finish() ? Outcome::Done : Outcome::Failed;
}

}  // namespace cli
