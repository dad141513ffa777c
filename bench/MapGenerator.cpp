/*
 * Builds the text of a synthetic map in memory, drawing coordinates, textures and entity values
 * from one random stream and appending them to one growing buffer. GenerateMap creates both,
 * passes them by reference to the brush and entity writers, and reads the buffer's current size to
 * decide when to stop. Adding, removing or reordering a draw therefore changes what is written
 * after it.
 */
#include "MapGenerator.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

// A small fixed-seed generator, so the map is the same on every machine.
class Random {
 public:
  std::uint64_t Next() {
    m_state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Both ends are included, so Between(0, 3) takes the remainder by 4; high must not be below low.
  int Between(int low, int high) { return low + int(Next() % std::uint64_t(high - low + 1)); }

 private:
  std::uint64_t m_state = 0x5EEDull;
};

constexpr std::string_view kTextures[] = {
    "BRICKA2_4", "CITY4_6", "TECH08_2", "{FENCE1", "SKY4", "WIZMET1_2", "*WATER0", "GROUND1_6", "TRIGGER",
};

class Writer {
 public:
  explicit Writer(std::size_t reserve) { m_text.reserve(reserve + 4096); }

  Writer& operator<<(std::string_view s) {
    m_text.append(s);
    return *this;
  }
  Writer& operator<<(int value) {
    // Sixteen characters hold any 32-bit int with its sign, and the end pointer gives the length,
    // as to_chars writes no terminator.
    char digits[16];
    m_text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    return *this;
  }
  std::size_t Size() const { return m_text.size(); }
  std::string Take() { return std::move(m_text); }

 private:
  std::string m_text;
};

// An axis-aligned box as six planes, each given by three points.
void WriteBrush(Writer& out, Random& random, int number) {
  // Snaps to the 16-unit grid, rounding toward zero: -4090 becomes -4080.
  const int x = random.Between(-4096, 4032) / 16 * 16;
  const int y = random.Between(-4096, 4032) / 16 * 16;
  const int z = random.Between(-1024, 960) / 16 * 16;
  const int w = random.Between(1, 16) * 16;
  const int d = random.Between(1, 16) * 16;
  const int h = random.Between(1, 8) * 16;
  const std::string_view texture = kTextures[random.Next() % std::size(kTextures)];
  // The order of the points sets which way a plane faces: (second - first) x (third - first)
  // points into the box on all six, for the top (0, 0, -d * w). Swapping two points would flip
  // that face.
  const int planes[6][9] = {
      {x, y, z + h, x, y + d, z + h, x + w, y, z + h},  // top
      {x, y, z, x + w, y, z, x, y + d, z},              // bottom
      {x, y, z, x, y, z + h, x + w, y, z},              // front
      {x, y + d, z, x + w, y + d, z, x, y + d, z + h},  // back
      {x, y, z, x, y + d, z, x, y, z + h},              // left
      {x + w, y, z, x + w, y, z + h, x + w, y + d, z},  // right
  };
  out << "// brush " << number << "\r\n{\r\n";
  for (const auto& p : planes) {
    // C++17 evaluates a chain of << from left to right, which keeps the order of the draws fixed.
    out << "( " << p[0] << " " << p[1] << " " << p[2] << " ) ( " << p[3] << " " << p[4] << " " << p[5] << " ) ( "
        << p[6] << " " << p[7] << " " << p[8] << " ) " << texture << " " << random.Between(0, 63) << " "
        << random.Between(0, 63) << " 0 1 1\r\n";
  }
  out << "}\r\n";
}

void WritePointEntity(Writer& out, Random& random) {
  out << "{\r\n\"classname\" \"light\"\r\n\"origin\" \"" << random.Between(-4096, 4096) << " "
      << random.Between(-4096, 4096) << " " << random.Between(-1024, 1024) << "\"\r\n\"light\" \""
      << random.Between(100, 400) << "\"\r\n}\r\n";
}

void WriteBrushEntity(Writer& out, Random& random) {
  out << "{\r\n\"classname\" \"func_door\"\r\n\"angle\" \"" << random.Between(0, 3) * 90
      << "\"\r\n\"targetname\" \"door" << random.Between(1, 999) << "\"\r\n";
  const int brushes = random.Between(1, 3);
  for (int i = 0; i < brushes; ++i) WriteBrush(out, random, i);
  out << "}\r\n";
}

}  // namespace

std::string GenerateMap(std::size_t approxBytes) {
  Random random;
  Writer out(approxBytes);
  // For 62914560 bytes this gives 59768832; the last brush may run past it.
  const std::size_t worldBytes = approxBytes / 20 * 19;
  out << "// entity 0\r\n{\r\n\"classname\" \"worldspawn\"\r\n\"wad\" \"gfx/base.wad\"\r\n";
  for (int brush = 0; out.Size() < worldBytes; ++brush) WriteBrush(out, random, brush);
  out << "}\r\n";
  for (int entity = 1; out.Size() < approxBytes; ++entity) {
    out << "// entity " << entity << "\r\n";
    if (random.Next() % 3 == 0)
      WriteBrushEntity(out, random);
    else
      WritePointEntity(out, random);
  }
  return out.Take();
}
