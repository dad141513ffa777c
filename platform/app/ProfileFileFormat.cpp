#include "platform/qt/ProfileFileFormat.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QVariant>
#include <limits>
#include <optional>
#include <vector>

namespace {

QByteArray EncodeName(const QString& name) {
  return name.toUtf8().toPercentEncoding(" !\"$&'()*+,-./:<>?@^_`{|}~", "%[]=;#");
}

// A name that starts with the UTF-8 mark keeps it (QString::fromUtf8 would drop it).
QString DecodeName(const QByteArray& encoded) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  return utf8(QByteArray::fromPercentEncoding(encoded));
}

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

const char kUtf8Mark[] = "\xEF\xBB\xBF";

}  // namespace

bool ReadProfileFile(QIODevice& device, QSettings::SettingsMap& map) {
  QString section;
  QByteArray all = device.readAll();
  if (all.startsWith(kUtf8Mark)) all.remove(0, 3);  // a UTF-8 mark some editors write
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
    while (line.endsWith('\r')) line.chop(1);  // CR LF, and CRs a rewrite would not keep
    if (line.isEmpty()) continue;
    if (line.startsWith('[') && line.endsWith(']')) {
      waiting.clear();
      section = DecodeName(line.mid(1, line.size() - 2));
      continue;
    }
    const qsizetype eq = line.indexOf('=');
    std::optional<QVariant> value;
    if (!line.startsWith(';') && !line.startsWith('#') && eq > 0) value = DecodeValue(line.mid(eq + 1));
    // A name that starts or ends with the separator of sections names no value the program
    // can ask for: kept as a line too.
    const QString name = value ? DecodeName(line.left(eq)) : QString();
    if (!value || name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('/'))) {
      keep(line);
      continue;
    }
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
    // Lines without a section stand before every header; elsewhere (a section's name may
    // sort before the empty one) and with values they get a header of no name, "[]".
    if (!name.isEmpty() || !s.values.empty() || !first) out += (first ? "[" : "\n[") + EncodeName(name) + "]\n";
    first = false;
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
  // A kept first line that starts as the UTF-8 mark does would lose it to the reader,
  // which takes a mark at the start as the file's own: the file gets one of its own.
  if (out.startsWith(kUtf8Mark)) out.prepend(kUtf8Mark);
  return device.write(out) == out.size();
}
