// Windows: the settings and the recent-file list in the registry, in the kinds other
// programs read and write there.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <QUuid>
#include <cstring>
#include <string>
#include <vector>

#include "RawRegistry.h"
#include "platform/app/CWinApp.h"
#include "platform/app/RecentFileList.h"
#include "settings/CAppSettings.h"

namespace {

using namespace raw_registry;

class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp("Glyndora for Windows") {}
};

// A profile key of its own below HKEY_CURRENT_USER\Software, removed afterwards.
class RegistryProfile : public ::testing::Test {
 protected:
  RegistryProfile() { app.SetRegistryKey(m_org.c_str()); }
  // This body runs before the members are destroyed, so m_org is still valid and app still exists.
  // It also runs after a failed ASSERT, so the key is deleted then as well.
  ~RegistryProfile() override { DeleteTree("Software\\" + m_org); }

  // The path has to match the one that SetRegistryKey builds from m_org and the name given to
  // TestApp. If one of them changes, the raw reads look below the wrong key.
  std::string KeyOf(const char* section) const { return "Software\\" + m_org + "\\Glyndora for Windows\\" + section; }
  unsigned long Raw(const char* section, const char* name, Bytes* bytes) const {
    return Get(KeyOf(section), name, bytes);
  }
  // ASSERT_TRUE needs a function that returns void. A failure ends SetRaw but not the test that
  // called it.
  void SetRaw(const char* section, const char* name, unsigned long kind, const Bytes& bytes) const {
    ASSERT_TRUE(Set(KeyOf(section), name, kind, bytes));
  }

  std::string m_org = "Glyndora Test " + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  TestApp app;
};

Bytes FontBytes(const LOGFONT& lf) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&lf);
  return Bytes(p, p + sizeof lf);
}

TEST_F(RegistryProfile, SettingsAreWrittenAsDwordTextAndTheRawFontImage) {
  CAppSettings s;
  s.SetBgCol(0x00C0FFEE);
  // The top bit is set, so the value is negative as a signed integer; the DWORD has to hold the
  // same bits.
  s.SetFgCol(0x80123456);
  // The characters take two, three and four bytes in UTF-8. In UTF-16 the last one takes two
  // units, so a conversion that counts one unit per character would fail here.
  const std::string folder = "C:\\Karten \xC3\xA9\xE2\x82\xAC\\\xF0\x9F\x97\xBA";  // e-acute, euro, beyond the BMP
  s.SetDefMapDir(folder.c_str());
  LOGFONT font;
  // The values wrap at 256: i = 8 gives 0xFB and i = 9 gives 0x02. As 7 is odd, the 60 bytes still
  // all differ, so a shifted or swapped byte is noticed.
  for (std::size_t i = 0; i < sizeof font; ++i) reinterpret_cast<std::uint8_t*>(&font)[i] = std::uint8_t(0xC3 + 7 * i);
  s.SetFont(&font);
  s.SaveSettings();

  Bytes bytes;
  EXPECT_EQ(Raw("Settings", "BgCol", &bytes), kDword);
  EXPECT_EQ(bytes, DwordBytes(0x00C0FFEE));
  EXPECT_EQ(Raw("Settings", "FgCol", &bytes), kDword);
  EXPECT_EQ(bytes, DwordBytes(0x80123456));
  EXPECT_EQ(Raw("Settings", "DefMapDir", &bytes), kText);
  EXPECT_EQ(bytes, TextBytes(folder));
  EXPECT_EQ(Raw("Settings", "Font", &bytes), kBinary);
  EXPECT_EQ(bytes, FontBytes(font));
  EXPECT_EQ(bytes.size(), 60u);

  CAppSettings back;
  back.LoadSettings();
  EXPECT_EQ(back.GetBgCol(), 0x00C0FFEEu);
  EXPECT_EQ(back.GetFgCol(), 0x80123456u);
  EXPECT_EQ(back.GetDefMapDir(), folder);
  LOGFONT read;
  back.GetFont(&read);
  EXPECT_EQ(FontBytes(read), FontBytes(font));
}

TEST_F(RegistryProfile, ValuesAnotherProgramWroteAreRead) {
  // The store has existed since the fixture's constructor, so it has to see values that are put
  // into the registry without it.
  SetRaw("Settings", "BgCol", kDword, DwordBytes(0x00112233));
  SetRaw("Settings", "FgCol", kDword, DwordBytes(0xFFFFFFFF));
  const std::string dir = "D:\\Maps\\\xC3\x85ngstr\xC3\xB6m";
  SetRaw("Settings", "DefMapDir", kText, TextBytes(dir));
  const Bytes ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  SetRaw("Settings", "Font", kBinary, ten);

  CAppSettings s;
  s.LoadSettings();
  EXPECT_EQ(s.GetBgCol(), 0x00112233u);
  EXPECT_EQ(s.GetFgCol(), 0xFFFFFFFFu);
  EXPECT_EQ(s.GetDefMapDir(), dir);
  LOGFONT lf;
  s.GetFont(&lf);
  Bytes expected = ten;
  // The record starts zeroed, so 50 zero bytes follow the ten that were stored.
  expected.resize(60, 0);
  EXPECT_EQ(FontBytes(lf), expected);
}

TEST_F(RegistryProfile, ValuesOfAnotherKindReadAsAbsent) {
  SetRaw("Settings", "BgCol", kText, TextBytes("123"));
  // These are the four bytes a DWORD of 7 would have, so the kind alone makes the entry count as
  // absent.
  SetRaw("Settings", "FgCol", kBinary, DwordBytes(7));
  SetRaw("Settings", "DefMapDir", kDword, DwordBytes(7));
  SetRaw("Settings", "Font", kText, TextBytes("Courier"));
  SetRaw("Settings", "Other", kQword, Bytes(8, 1));

  CAppSettings s;
  s.LoadSettings();
  EXPECT_EQ(s.GetBgCol(), 0xFFFFFFu);
  EXPECT_EQ(s.GetFgCol(), 0u);
  EXPECT_EQ(s.GetDefMapDir(), "C:\\My Documents");
  LOGFONT lf;
  s.GetFont(&lf);
  EXPECT_EQ(FontBytes(lf), Bytes(60, 0));
  // A 64-bit integer is not read as a 32-bit one. The default -1 comes back, converted to the
  // unsigned result type.
  EXPECT_EQ(app.GetProfileInt("Settings", "Other", -1), UINT(-1));
}

TEST_F(RegistryProfile, RecentFilesAreTextsBesideTheSettings) {
  CRecentFileList list("Recent File List", "File%d", 4);
  const std::string first = "C:\\maps\\\xE6\x97\xA5\xE6\x9C\xAC.map", second = "Z:\\tmp\\b.map";
  // Add puts the newest entry at the front, so the path meant for File2 goes in before the one
  // meant for File1.
  list.Add(second);
  list.Add(first);
  list.WriteList(*app.GetProfileStore());

  Bytes bytes;
  EXPECT_EQ(Raw("Recent File List", "File1", &bytes), kText);
  EXPECT_EQ(bytes, TextBytes(first));
  EXPECT_EQ(Raw("Recent File List", "File2", &bytes), kText);
  EXPECT_EQ(bytes, TextBytes(second));
  // The list has room for four entries but holds two, and the unused places get no value at all,
  // not an empty text.
  EXPECT_EQ(Raw("Recent File List", "File3", &bytes), kAbsent);

  CRecentFileList back("Recent File List", "File%d", 4);
  back.ReadList(*app.GetProfileStore());
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_EQ(back[0], first);
  EXPECT_EQ(back[1], second);
}

}  // namespace
#endif
