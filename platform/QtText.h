// Conversions between the program's single-byte strings and Qt's strings (platform only).
#pragma once

#include <QByteArray>
#include <QString>
#include <string>

// UI texts of the program are UTF-8 in the source; file paths are the system's encoding.
inline QString FromLocal8(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline QString FromLocal8(const char* s) { return QString::fromUtf8(s ? s : ""); }
inline std::string ToLocal8(const QString& s) { return s.toUtf8().toStdString(); }
inline QString FromPath(const std::string& s) { return QString::fromLocal8Bit(s.data(), qsizetype(s.size())); }
inline std::string ToPath(const QString& s) { return s.toLocal8Bit().toStdString(); }
