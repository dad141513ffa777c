// The profile's file on systems without a registry, read and written for QSettings.
#pragma once

#include <QIODevice>
#include <QSettings>

// On systems without a registry the profile is a text file of sections and values in
// which every value carries its kind, so an integer reads back as an integer, a text as
// a text and a byte block as a byte block:
//
//   [Settings]
//   BgCol=int:16777215
//   DefMapDir=text:C:\\My Documents
//   Font=bytes:f3ffffff00000000...
//
// Section and value names are percent-encoded where they hold a character that has a
// meaning in the file; texts escape backslash, CR, LF and NUL. A line that cannot be
// read (a comment, a value of a kind the program does not know, a damaged line) is kept as
// it is and written back where it stood.
//
// A text is held in its QString one byte to one character (Latin-1), so any bytes,
// valid in the system's encoding or not, come back unchanged; the file holds the bytes.

// Reads the file into map, each value with its kind, the lines it cannot read under names
// no value can have. Always true.
bool ReadProfileFile(QIODevice& device, QSettings::SettingsMap& map);
// Writes map as the file; false when the device took less than all of it.
bool WriteProfileFile(QIODevice& device, const QSettings::SettingsMap& map);
