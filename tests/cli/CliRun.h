// Running glyndora-number as a user would, and what it should write.
#pragma once

#include "platform/core/LineModel.h"
#include "tools/numbering/NumberBrushes.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <string>

#include "Fixtures.h"

namespace cli_test {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

inline QString Map(const char* relative) { return QString::fromStdString(testing_support::MapFile(relative)); }

// The binary named by GLYNDORA_NUMBER, else the one of this build.
inline QString Binary() {
  const char* path = std::getenv("GLYNDORA_NUMBER");
  if (path && *path) return QString::fromLocal8Bit(path);
  return QStringLiteral(GLYNDORA_BINARY_DIR "/glyndora-number" GLYNDORA_EXE_SUFFIX);
}

// Runs program with input on its standard input, which then ends.
inline Outcome Execute(const QString& program, const QStringList& arguments, const std::string& input = {}) {
  QProcess process;
  process.start(program, arguments);
  process.waitForStarted();
  if (!input.empty()) process.write(input.data(), qint64(input.size()));
  process.closeWriteChannel();
  process.waitForFinished(120000);
  const QByteArray out = process.readAllStandardOutput();
  QByteArray err = process.readAllStandardError();
#ifdef _WIN32
  err.replace("\r\n", "\n");  // messages are text: the system writes its line ends
#endif
  const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return {status, out.toStdString(), err.toStdString()};
}

inline Outcome Number(const QStringList& arguments, const std::string& input = {}) {
  return Execute(Binary(), arguments, input);
}

inline std::string ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll().toStdString();
}

inline bool WriteAll(const QString& path, const std::string& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// What the program saves after Number Brushes: the new text with the map's own line ends.
inline std::string Expected(const std::string& bytes) {
  return linemodel::JoinLines(NumberBrushes(bytes), linemodel::DetectLineEnd(bytes));
}

inline int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

}  // namespace cli_test
