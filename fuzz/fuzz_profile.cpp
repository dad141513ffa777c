// The profile's file as another program or a damaged disk may leave it: besides crashes
// and undefined behaviour, checks that what is read survives being written back, that a
// file written once is written again the same, and that every value read has one of the
// three kinds the profile functions read.
#include <QBuffer>
#include <QVariant>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/ProfileFileFormat.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
  }
}

QSettings::SettingsMap Read(const QByteArray& bytes) {
  QByteArray copy = bytes;
  QBuffer device(&copy);
  device.open(QIODevice::ReadOnly);
  QSettings::SettingsMap map;
  Check(ReadProfileFile(device, map), "reading succeeds");
  return map;
}

QByteArray Write(const QSettings::SettingsMap& map) {
  QByteArray bytes;
  QBuffer device(&bytes);
  device.open(QIODevice::WriteOnly);
  Check(WriteProfileFile(device, map), "writing succeeds");
  return bytes;
}

// The values of a map, without the lines it keeps unread (their names are numbered in the
// order of the file, which a rewrite may change by putting sections in order).
QSettings::SettingsMap Values(const QSettings::SettingsMap& map) {
  QSettings::SettingsMap values;
  for (auto it = map.constBegin(); it != map.constEnd(); ++it)
    if (it.value().typeId() != QMetaType::QVariantList) values.insert(it.key(), it.value());
  return values;
}

QList<QByteArray> KeptLines(const QSettings::SettingsMap& map) {
  QList<QByteArray> lines;
  for (const QVariant& v : map)
    if (v.typeId() == QMetaType::QVariantList) lines << v.toList().value(0).toByteArray();
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
  const QSettings::SettingsMap first = Read(input);
  for (const QVariant& v : Values(first)) {
    const int kind = v.typeId();
    Check(kind == QMetaType::Int || kind == QMetaType::QString || kind == QMetaType::QByteArray, "a known kind");
  }
  const QByteArray written = Write(first);
  const QSettings::SettingsMap second = Read(written);
  Check(Values(second) == Values(first), "the values survive a rewrite");
  Check(KeptLines(second) == KeptLines(first), "the unread lines survive a rewrite");
  Check(Write(second) == written, "a rewritten file is written again the same");
  return 0;
}
