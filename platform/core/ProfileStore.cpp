#include "platform/core/ProfileStore.h"
#include "platform/core/RegistryProfileStore.h"

#include <QByteArray>
#include <QIODevice>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <limits>
#include <map>
#include <utility>
#include <variant>
#include <vector>

namespace {

#ifndef _WIN32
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
// read is skipped, so a damaged file loses only that line.
//
// A text is held in its QString one byte to one character (Latin-1), so any bytes,
// valid in the system's encoding or not, come back unchanged; the file holds the bytes.

QByteArray EncodeName(const QString& name) {
  return name.toUtf8().toPercentEncoding(" !\"$&'()*+,-./:<>?@^_`{|}~", "%[]=;#");
}

QString DecodeName(const QByteArray& encoded) { return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded)); }

QByteArray EscapeText(const QByteArray& text) {
  QByteArray out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\0': out += "\\0"; break;
      default: out += c;
    }
  }
  return out;
}

QByteArray UnescapeText(const QByteArray& text) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\\' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    char e = text[++i];
    switch (e) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case '0': out += '\0'; break;
      default: out += e;
    }
  }
  return out;
}

// One value as a line's right-hand side; an empty result for a kind the file cannot hold.
QByteArray EncodeValue(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: return "int:" + QByteArray::number(v.toInt());
    case QMetaType::QString: return "text:" + EscapeText(v.toString().toLatin1());
    case QMetaType::QByteArray: return "bytes:" + v.toByteArray().toHex();
    default: return {};
  }
}

std::optional<QVariant> DecodeValue(const QByteArray& s) {
  if (s.startsWith("int:")) {
    // Any 32-bit value, signed or not: 4294967295 is the same value as -1.
    bool ok = false;
    const qlonglong n = s.mid(4).toLongLong(&ok);
    if (!ok || n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::uint32_t>::max())
      return std::nullopt;
    return QVariant(int(static_cast<std::int32_t>(static_cast<std::uint32_t>(n))));
  }
  if (s.startsWith("text:")) return QVariant(QString::fromLatin1(UnescapeText(s.mid(5))));
  if (s.startsWith("bytes:")) {
    QByteArray hex = s.mid(6);
    if (hex.size() % 2 != 0) return std::nullopt;
    for (char c : hex) {
      bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
      if (!digit) return std::nullopt;
    }
    return QVariant(QByteArray::fromHex(hex));
  }
  return std::nullopt;
}

// Lines the program does not read (comments, values of a kind it does not know, damaged
// lines) are kept in the map under names no value can have, each with the name of the
// value that followed it in its section, so that a rewrite puts them back where they were.
const QString kKeptLine = QStringLiteral("\x01kept ");

bool IsKeptLine(const QString& name) { return name.startsWith(kKeptLine); }

bool ReadProfileFile(QIODevice& device, QSettings::SettingsMap& map) {
  QString section;
  QByteArray all = device.readAll();
  if (all.startsWith("\xEF\xBB\xBF")) all.remove(0, 3);  // a UTF-8 mark some editors write
  int kept = 0;
  std::vector<QString> waiting;  // kept lines of this section not yet followed by a value
  const auto keep = [&](const QByteArray& line) {
    const QString key = (section.isEmpty() ? QString() : section + QLatin1Char('/')) + kKeptLine +
                        QStringLiteral("%1").arg(kept++, 6, 10, QLatin1Char('0'));
    map.insert(key, QVariantList{line, QString()});
    waiting.push_back(key);
  };
  const auto followedBy = [&](const QString& name) {
    for (const QString& key : waiting) map[key] = QVariantList{map[key].toList().value(0), name};
    waiting.clear();
  };
  for (QByteArray line : all.split('\n')) {
    if (line.endsWith('\r')) line.chop(1);
    if (line.isEmpty()) continue;
    if (line.startsWith('[') && line.endsWith(']')) {
      waiting.clear();
      section = DecodeName(line.mid(1, line.size() - 2));
      continue;
    }
    const qsizetype eq = line.indexOf('=');
    std::optional<QVariant> value;
    if (!line.startsWith(';') && !line.startsWith('#') && eq > 0) value = DecodeValue(line.mid(eq + 1));
    if (!value) {
      keep(line);
      continue;
    }
    const QString name = DecodeName(line.left(eq));
    followedBy(name);
    map.insert(section.isEmpty() ? name : section + QLatin1Char('/') + name, *value);
  }
  return true;
}

bool WriteProfileFile(QIODevice& device, const QSettings::SettingsMap& map) {
  // Keys arrive sorted, so every section's values are together, its kept lines first.
  struct Section {
    std::vector<std::pair<QByteArray, QString>> kept;  // line, name of the value it stood before
    std::vector<std::pair<QString, QByteArray>> values;
  };
  std::vector<std::pair<QString, Section>> sections;
  for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
    const QString& key = it.key();
    const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
    const QString section = slash < 0 ? QString() : key.left(slash);
    const QString name = slash < 0 ? key : key.mid(slash + 1);
    if (sections.empty() || sections.back().first != section) sections.push_back({section, {}});
    Section& s = sections.back().second;
    if (IsKeptLine(name)) {
      const QVariantList kept = it.value().toList();
      s.kept.push_back({kept.value(0).toByteArray(), kept.value(1).toString()});
      continue;
    }
    QByteArray value = EncodeValue(it.value());
    if (!value.isEmpty()) s.values.push_back({name, value});
  }
  QByteArray out;
  bool first = true;
  for (const auto& [name, s] : sections) {
    if (!first) out += '\n';
    first = false;
    // Values without a section (none are written) would need lines before every header.
    if (!name.isEmpty() || !s.values.empty()) out += '[' + EncodeName(name) + "]\n";
    std::vector<bool> placed(s.kept.size(), false);
    for (const auto& [valueName, value] : s.values) {
      for (std::size_t i = 0; i < s.kept.size(); ++i) {
        if (!placed[i] && s.kept[i].second == valueName) {
          out += s.kept[i].first + '\n';
          placed[i] = true;
        }
      }
      out += EncodeName(valueName) + '=' + value + '\n';
    }
    // Lines that stood at the end of their section, or before a value no longer there.
    for (std::size_t i = 0; i < s.kept.size(); ++i)
      if (!placed[i]) out += s.kept[i].first + '\n';
  }
  return device.write(out) == out.size();
}

QSettings::Format ProfileFormat() {
  static const QSettings::Format format = QSettings::registerFormat("profile", ReadProfileFile, WriteProfileFile);
  return format;
}
QString StoredText(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }
std::string TextOf(const QString& s) { return s.toLatin1().toStdString(); }

QString Key(const std::string& section, const std::string& entry) {
  return QString::fromLocal8Bit(section.data(), qsizetype(section.size())) + QLatin1Char('/') +
         QString::fromLocal8Bit(entry.data(), qsizetype(entry.size()));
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
      case QMetaType::UInt: return static_cast<std::int32_t>(v.toUInt());
      case QMetaType::LongLong:
      case QMetaType::ULongLong: {
        qlonglong n = v.toLongLong();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::uint32_t>::max())
          return std::nullopt;
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
      }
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
    m_settings.setValue(Key(section, entry), QVariant(int(value)));
    return Writable();
  }

  bool WriteString(const std::string& section, const std::string& entry, const std::string& value) override {
    m_settings.setValue(Key(section, entry), QVariant(StoredText(value)));
    return Writable();
  }

  bool WriteBinary(const std::string& section, const std::string& entry,
                   const std::vector<std::uint8_t>& value) override {
    QByteArray bytes(reinterpret_cast<const char*>(value.data()), qsizetype(value.size()));
    m_settings.setValue(Key(section, entry), QVariant(bytes));
    return Writable();
  }

  bool Remove(const std::string& section, const std::string& entry) override {
    QString key = Key(section, entry);
    if (!m_settings.contains(key)) return false;
    m_settings.remove(key);
    return Writable();
  }

  void Flush() override { m_settings.sync(); }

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
  void Flush() override {}

 private:
  template <typename T>
  std::optional<T> Read(const std::string& section, const std::string& entry) const {
    auto it = m_values.find({section, entry});
    if (it == m_values.end()) return std::nullopt;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
  }

  std::map<std::pair<std::string, std::string>, Value> m_values;
};

}  // namespace

std::unique_ptr<ProfileStore> MakeUserProfileStore(const std::string& organisation, const std::string& application) {
#ifdef _WIN32
  return MakeRegistryProfileStore(organisation, application);
#else
  return std::make_unique<SettingsProfileStore>(organisation, application);
#endif
}

std::unique_ptr<ProfileStore> MakeMemoryProfileStore() { return std::make_unique<MemoryProfileStore>(); }
