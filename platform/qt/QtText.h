// Conversions between the program's single-byte strings and Qt's strings (platform only).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <cstring>
#include <string>

// UI texts of the program are UTF-8 in the source. File paths are the system's encoding,
// except on Windows, where they are UTF-8 (the ANSI code page cannot name every file) with
// the system's backslashes.
inline QString FromUtf8Text(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline QString FromUtf8Text(const char* s) { return QString::fromUtf8(s ? s : ""); }
inline std::string ToUtf8Text(const QString& s) { return s.toUtf8().toStdString(); }
#ifdef _WIN32
inline QString FromPath(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string ToPath(const QString& s) { return QDir::toNativeSeparators(s).toUtf8().toStdString(); }
#else
inline QString FromPath(const std::string& s) { return QString::fromLocal8Bit(s.data(), qsizetype(s.size())); }
inline std::string ToPath(const QString& s) { return s.toLocal8Bit().toStdString(); }
#endif
// A face name kept in a fixed byte field (a font or character format): the system's
// encoding, ending at the first NUL or at the field's end.
inline QString FaceNameText(const char* field, std::size_t capacity) {
  return QString::fromLocal8Bit(field, qsizetype(strnlen(field, capacity)));
}
inline QByteArray FaceNameBytes(const QString& face) { return face.toLocal8Bit(); }
// Qt reads "[*]" in a window title as the place of its modified mark and shows "[*][*]" as
// "[*]": a name goes into a caption with each "[*]" doubled, and comes back as Qt shows it,
// each pair halved and a lone mark left out.
inline QString CaptionText(QString s) { return s.replace(QLatin1String("[*]"), QLatin1String("[*][*]")); }
inline QString CaptionShown(const QString& s) {
  const QLatin1String mark("[*]");
  QString shown;
  for (qsizetype i = 0; i < s.size();) {
    if (s.mid(i, 3) != mark) {
      shown += s[i++];
    } else if (s.mid(i + 3, 3) == mark) {
      shown += mark;
      i += 6;
    } else {
      i += 3;
    }
  }
  return shown;
}
