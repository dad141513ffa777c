#include "cli/Rewrite.h"

#include "cli/Messages.h"
#include "platform/core/InputFile.h"
#include "platform/core/InterruptedSave.h"
#include "platform/core/LineModel.h"
#include "platform/core/SafeSave.h"
#include "platform/core/StandardOutput.h"
#include "tools/numbering/NumberBrushes.h"
#include "tools/numbering/StripAnnotations.h"

#include <algorithm>
#include <optional>

namespace cli {

namespace {

constexpr std::size_t kCountingWindow = std::size_t(16) << 20;
// Small enough that a chunk and its output stay in the processor's cache.
constexpr std::size_t kRewriteChunkBytes = std::size_t(256) << 10;
// The save is handed the new text in parts of this size: fewer, larger
// writes, each started on its way to the disk as it is written.
constexpr std::size_t kSaveBatchBytes = std::size_t(4) << 20;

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

// The style the lines are joined in: the map's own, found in one pass. A
// mapped file's pages are given back behind the pass.
linemodel::LineEnd LineEndStyle(InputFile& file) {
  const std::string_view bytes = file.Bytes();
  linemodel::LineEndCounter counter;
  for (std::size_t at = 0; at < bytes.size(); at += kCountingWindow) {
    counter.Count(bytes.substr(at, kCountingWindow));
    if (file.Mapped()) file.Release(at + kCountingWindow);
  }
  return counter.Style();
}

// The offset in the map just after a chunk's input.
std::size_t EndOf(const InputFile& file, std::string_view input) {
  return static_cast<std::size_t>(input.data() + input.size() - file.Bytes().data());
}

// Runs the transform over the map chunk by chunk.
bool Run(InputFile& file, Transform transform, const TextChunkSink& sink) {
  if (transform == Transform::Strip) return StripAnnotationsInChunks(file.Bytes(), sink);
  ChunkedNumbering how;
  how.lineEnd = linemodel::LineEndChars(LineEndStyle(file));
  how.splitLongLines = true;
  how.chunkBytes = kRewriteChunkBytes;
  return NumberBrushesInChunks(file.Bytes(), sink, how);
}

// Writes the new text into the file only from the first chunk that differs
// from the file's bytes on, so that a file that stays the same is not written.
// The map's pages are given back once they are written.
class InPlaceWriter {
 public:
  InPlaceWriter(const std::string& path, InputFile& file) : m_path(path), m_file(file) {}

  bool Write(std::string_view output, std::string_view input) {
    if (!m_save) {
      if (output == input) {
        m_same += input.size();
        return true;
      }
      m_save.emplace(m_path);
      // Another program's change made while the map was read is not written over.
      m_save->RequireUnchanged(m_file.Stamp());
      if (!m_save->Open(&m_error)) return false;
      for (std::size_t at = 0; at < m_same; at += kSaveBatchBytes) {
        const std::size_t length = std::min(kSaveBatchBytes, m_same - at);
        if (!m_save->Write(m_file.Bytes().substr(at, length), &m_error)) return false;
        m_file.Release(at + length);
      }
    }
    m_batch.append(output);
    if (m_batch.size() >= kSaveBatchBytes && !WriteBatch()) return false;
    m_file.Release(EndOf(m_file, input));
    return true;
  }

  void Cancel() {
    if (m_save) m_save->Cancel();
  }

  // False with a message when the file could not be saved.
  bool Finish() {
    if (!m_save && m_same == m_file.Bytes().size()) return true;
    if (m_save && m_error.empty() && WriteBatch()) {
      m_file.Close();  // every byte is read: the map is let go before it is replaced
      if (m_save->Commit(&m_error)) return true;
    }
    if (m_save) m_save->Cancel();
    CannotSave(m_path, m_error);
    return false;
  }

 private:
  const std::string& m_path;
  InputFile& m_file;
  std::size_t m_same = 0;  // bytes at the start that the new text leaves as they are
  std::optional<SafeSaveStream> m_save;
  std::string m_batch;  // new text not yet handed to the save
  std::string m_error;

  bool WriteBatch() {
    if (m_batch.empty()) return true;
    if (!m_save->Write(m_batch, &m_error)) return false;
    m_batch.clear();
    return true;
  }
};

}  // namespace

Outcome RewriteToOutput(const std::string& path, Transform transform) {
  InputFile file;
  LookForInterruptedSave(path, false);
  if (!OpenMap(file, path)) return Outcome::Failed;
  const bool written = Run(file, transform, [&](std::string_view output, std::string_view input) {
    if (file.Shortened() || !WriteStandardOutput(output)) return false;
    file.Release(EndOf(file, input));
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
