/*
 * Stores an application's settings by section and entry name, either in the user's profile or in
 * memory. Elsewhere than on Windows the profile is a QSettings object over a custom file format;
 * on Windows the factory hands over to the registry store. Both stores here keep each value tagged
 * with its kind, and a read looks at the tag first, so a mismatch gives nullopt instead of a
 * converted value. Through QSettings a write changes the copy in memory, and Flush pushes it to
 * the file and turns a failure into a location and a reason.
 */
#include "platform/app/ProfileStore.h"
#include "platform/app/RegistryProfileStore.h"

#include <QByteArray>
#include <QFileInfo>
#include <QIODevice>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <limits>
#include <map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/qt/ProfileFileFormat.h"

namespace {

#ifndef _WIN32
// Elsewhere than on Windows the profile is a file in which every value keeps its kind.
QSettings::Format ProfileFormat() {
  // Registered once, on first use: each call of registerFormat would take up another of Qt's
  // limited custom format slots.
  static const QSettings::Format format = QSettings::registerFormat("profile", ReadProfileFile, WriteProfileFile);
  return format;
}
// Latin-1 maps each byte to the character of the same number, so the program's bytes come back
// unchanged through TextOf whatever their encoding. The UTF-8 bytes C3 A9 are held as two
// characters and read back as the same two bytes. Passing the size keeps embedded NULs.
QString StoredText(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }
std::string TextOf(const QString& s) { return s.toLatin1().toStdString(); }

// The slash is QSettings' group separator, so the section becomes a group: "Window" and "Left"
// give "Window/Left".
QString Key(const std::string& section, const std::string& entry) {
  return QString::fromLocal8Bit(section.data(), qsizetype(section.size())) + QLatin1Char('/') +
         QString::fromLocal8Bit(entry.data(), qsizetype(entry.size()));
}

// Why the profile's file could not be written, as far as its path tells: QSettings says
// only that it could not.
std::string WhyNotWritten(const QString& file) {
  const auto shown = [](const QString& path) { return path.toLocal8Bit().toStdString(); };
  // The nearest folder on the way that exists, or the thing in the way of one.
  QFileInfo at(QFileInfo(file).absolutePath());
  while (!at.exists() && !at.isRoot() && at.absolutePath() != at.absoluteFilePath()) at = QFileInfo(at.absolutePath());
  // The walk up stopped at something that is no folder. If /a/b is a file and the profile belongs
  // at /a/b/c/p, it tries /a/b/c, which does not exist, then stops at /a/b and names that.
  if (at.exists() && !at.isDir()) return shown(at.absoluteFilePath()) + " is a file, not a folder";
  const QFileInfo target(file);
  // Asked before the permissions, because a folder with the profile's name may well be writable
  // and would otherwise get the wrong reason.
  if (target.exists() && !target.isFile()) return "it is not a regular file";
  if (target.exists() && !target.isWritable()) return "the file is read-only";
  // The nearest existing folder is the one that matters: missing folders, or the file itself, have
  // to be created in it.
  if (at.exists() && !at.isWritable()) return "the folder " + shown(at.absoluteFilePath()) + " is read-only";
  return "the file could not be written";
}

// The user's profile through QSettings.
class SettingsProfileStore final : public ProfileStore {
 public:
  SettingsProfileStore(const std::string& organisation, const std::string& application)
      : m_settings(ProfileFormat(), QSettings::UserScope, QString::fromLocal8Bit(organisation.c_str()),
                   QString::fromLocal8Bit(application.c_str())) {}

  std::optional<std::int32_t> ReadInt(const std::string& section, const std::string& entry) const override {
    QVariant v = m_settings.value(Key(section, entry));
    switch (v.typeId()) {
      case QMetaType::Int: return v.toInt();
      // Values above 2147483647 keep their 32 bits and turn negative: 4294967295 reads as -1.
      case QMetaType::UInt: return static_cast<std::int32_t>(v.toUInt());
      case QMetaType::LongLong:
      case QMetaType::ULongLong: {
        qlonglong n = v.toLongLong();
        // Accepts whatever fits 32 bits either as signed or as unsigned, from -2147483648 to
        // 4294967295; a wider number reads as absent rather than being cut.
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::uint32_t>::max())
          return std::nullopt;
        // Going through the unsigned type takes the low 32 bits for both halves of that range:
        // 4294967295 becomes -1, and -5 becomes 4294967291 and then -5 again.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
      }
      // A text of digits ends here too. QVariant could convert it, but a value of another kind has
      // to read as absent.
      default: return std::nullopt;
    }
  }

  std::optional<std::string> ReadString(const std::string& section, const std::string& entry) const override {
    QVariant v = m_settings.value(Key(section, entry));
    if (v.typeId() != QMetaType::QString) return std::nullopt;
    return TextOf(v.toString());
  }

  std::optional<std::vector<std::uint8_t>> ReadBinary(const std::string& section,
                                                      const std::string& entry) const override {
    QVariant v = m_settings.value(Key(section, entry));
    if (v.typeId() != QMetaType::QByteArray) return std::nullopt;
    QByteArray bytes = v.toByteArray();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }

  bool WriteInt(const std::string& section, const std::string& entry, std::int32_t value) override {
    // Stored as a plain int, so that the variant's type is one that ReadInt accepts.
    m_settings.setValue(Key(section, entry), QVariant(int(value)));
    // Tells only whether the profile's location can be written, not that the value is on disk;
    // that is known after Flush.
    return Writable();
  }

  bool WriteString(const std::string& section, const std::string& entry, const std::string& value) override {
    m_settings.setValue(Key(section, entry), QVariant(StoredText(value)));
    return Writable();
  }

  bool WriteBinary(const std::string& section, const std::string& entry,
                   const std::vector<std::uint8_t>& value) override {
    // The explicit length keeps zero bytes inside the block, and QByteArray takes its own copy of
    // the data.
    QByteArray bytes(reinterpret_cast<const char*>(value.data()), qsizetype(value.size()));
    m_settings.setValue(Key(section, entry), QVariant(bytes));
    return Writable();
  }

  bool Remove(const std::string& section, const std::string& entry) override {
    QString key = Key(section, entry);
    // QSettings::remove returns nothing, so the absent entry is told apart beforehand; false means
    // there was nothing to remove or the profile cannot be written.
    if (!m_settings.contains(key)) return false;
    m_settings.remove(key);
    return Writable();
  }

  std::optional<ProfileWriteError> Flush() override {
    // Besides writing pending changes, sync takes in changes that other programs have made to the
    // file, so later reads may differ.
    m_settings.sync();
    if (m_settings.status() == QSettings::NoError) return std::nullopt;
    return ProfileWriteError{m_settings.fileName().toLocal8Bit().toStdString(), WhyNotWritten(m_settings.fileName())};
  }

 private:
  bool Writable() const { return m_settings.isWritable(); }

  mutable QSettings m_settings;
};
#endif

// A store in memory.
class MemoryProfileStore final : public ProfileStore {
 public:
  using Value = std::variant<std::int32_t, std::string, std::vector<std::uint8_t>>;

  std::optional<std::int32_t> ReadInt(const std::string& section, const std::string& entry) const override {
    return Read<std::int32_t>(section, entry);
  }
  std::optional<std::string> ReadString(const std::string& section, const std::string& entry) const override {
    return Read<std::string>(section, entry);
  }
  std::optional<std::vector<std::uint8_t>> ReadBinary(const std::string& section,
                                                      const std::string& entry) const override {
    return Read<std::vector<std::uint8_t>>(section, entry);
  }
  bool WriteInt(const std::string& section, const std::string& entry, std::int32_t value) override {
    // The assignment replaces value and kind together. After an integer is written over a text,
    // ReadString finds nothing there.
    m_values[{section, entry}] = value;
    return true;
  }
  bool WriteString(const std::string& section, const std::string& entry, const std::string& value) override {
    m_values[{section, entry}] = value;
    return true;
  }
  bool WriteBinary(const std::string& section, const std::string& entry,
                   const std::vector<std::uint8_t>& value) override {
    m_values[{section, entry}] = value;
    return true;
  }
  bool Remove(const std::string& section, const std::string& entry) override {
    return m_values.erase({section, entry}) > 0;
  }
  std::optional<ProfileWriteError> Flush() override { return std::nullopt; }

 private:
  // The public reads differ only in T. get_if gives null when the variant holds another
  // alternative, which makes a wrong kind look the same as an absent entry.
  template <typename T>
  std::optional<T> Read(const std::string& section, const std::string& entry) const {
    auto it = m_values.find({section, entry});
    if (it == m_values.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
  }

  // Section and entry stay separate parts of the key, so "a/b" with "c" and "a" with "b/c" are two
  // different entries.
  std::map<std::pair<std::string, std::string>, Value> m_values;
};

}  // namespace

// The choice of store is made at build time; the caller owns the result and sees the same
// interface either way.
std::unique_ptr<ProfileStore> MakeUserProfileStore(const std::string& organisation, const std::string& application) {
#ifdef _WIN32
  return MakeRegistryProfileStore(organisation, application);
#else
  return std::make_unique<SettingsProfileStore>(organisation, application);
#endif
}

std::unique_ptr<ProfileStore> MakeMemoryProfileStore() { return std::make_unique<MemoryProfileStore>(); }
