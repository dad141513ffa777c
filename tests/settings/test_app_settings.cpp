// The settings record: defaults, kinds and byte-exact round trips through the profile.
#include <gtest/gtest.h>

#include <QUuid>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "UserFolders.h"
#include "platform/app/CWinApp.h"
#include "platform/app/DocumentsFolder.h"
#include "settings/CAppSettings.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class TestApp : public CWinApp {
 public:
  // The settings record is handed no application object. LoadSettings and SaveSettings find the
  // current one by themselves, so a test that wants a profile needs one of these alive first.
  TestApp() : CWinApp("Glyndora for Windows") {}
};

// A folder with a backslash and bytes beyond ASCII: on Windows, where the program's texts
// are UTF-8, in UTF-8; elsewhere not UTF-8, as the profile file keeps any bytes.
#ifdef _WIN32
const char* const kOddFolder = "C:\\maps\\\xC3\xA9t\xC3\xA9 \\ q3";
#else
// The byte E9 opens a three-byte UTF-8 sequence, which the letter t cannot continue; that makes
// this text invalid as UTF-8.
const char* const kOddFolder = "/maps/\xE9t\xE9 \\ q3";
#endif

Bytes FontBytes(const LOGFONT& lf) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&lf);
  return Bytes(p, p + sizeof lf);
}

// The cast wraps past 255. Sequence(60, 0x80) gives 0x80 to 0xBB, and up to 256 bytes no value
// occurs twice.
Bytes Sequence(std::size_t n, std::uint8_t first) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = std::uint8_t(first + i);
  return b;
}

LOGFONT FilledFont(std::uint8_t byte) {
  LOGFONT lf;
  std::memset(&lf, byte, sizeof lf);
  return lf;
}

// lf starts uninitialised, so the comparisons rely on GetFont filling the whole structure.
Bytes FontOf(const CAppSettings& s) {
  LOGFONT lf;
  s.GetFont(&lf);
  return FontBytes(lf);
}

// A fresh application object with an empty profile in memory.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() { app.SetProfileStore(MakeMemoryProfileStore()); }
  ProfileStore& Store() { return *app.GetProfileStore(); }
  TestApp app;
};

// These zeroes are the state before a load. The background colour shows the difference: it is 0
// here, but 0xFFFFFF once LoadSettings has met an empty profile.
TEST_F(SettingsTest, ConstructorZeroesEverything) {
  CAppSettings s;
  EXPECT_EQ(s.GetBgCol(), 0u);
  EXPECT_EQ(s.GetFgCol(), 0u);
  EXPECT_EQ(s.GetDefMapDir(), "");
  EXPECT_EQ(FontOf(s), Bytes(60, 0));
}

TEST_F(SettingsTest, EmptyProfileGivesDefaultsAndSaveWritesAllFourWithTheirKinds) {
  CAppSettings s;
  s.LoadSettings();
  EXPECT_EQ(s.GetBgCol(), 0xFFFFFFu);
  EXPECT_EQ(s.GetFgCol(), 0u);
  EXPECT_EQ(s.GetDefMapDir(), CAppSettings::DefaultMapDir());
  EXPECT_EQ(FontOf(s), Bytes(60, 0));

  s.SaveSettings();
  EXPECT_EQ(Store().ReadInt("Settings", "BgCol"), 0xFFFFFF);
  EXPECT_EQ(Store().ReadInt("Settings", "FgCol"), 0);
  EXPECT_EQ(Store().ReadString("Settings", "DefMapDir"), CAppSettings::DefaultMapDir());
  EXPECT_EQ(Store().ReadBinary("Settings", "Font"), Bytes(60, 0));
  // Each value has its one kind.
  EXPECT_EQ(Store().ReadString("Settings", "BgCol"), std::nullopt);
  EXPECT_EQ(Store().ReadBinary("Settings", "DefMapDir"), std::nullopt);
  EXPECT_EQ(Store().ReadInt("Settings", "Font"), std::nullopt);
}

TEST_F(SettingsTest, SetFontGetFontKeepsAllSixtyBytes) {
  CAppSettings s;
  LOGFONT lf = FilledFont(0);
  std::strcpy(lf.lfFaceName, "Mono");
  // strcpy writes five bytes, "Mono" and its NUL, so the fill covers the remaining 27 of 32. A
  // face copied as a C string would lose them.
  std::memset(lf.lfFaceName + 5, 0x7E, LF_FACESIZE - 5);  // bytes after the terminator
  lf.lfHeight = -13;
  s.SetFont(&lf);
  EXPECT_EQ(FontOf(s), FontBytes(lf));
}

TEST(SettingsRoundTrip, SaveThenLoadIntoAFreshRecordIsByteForByte) {
  // In memory, and through the user's profile on disk read back by a new store object.
  const std::string org = "Round Trip " + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  struct Row {
    const char* name;
    std::function<std::unique_ptr<ProfileStore>()> make;
    // A second memory store would start empty, so that row loads from the store it saved to. The
    // user profile can be opened anew because both calls of make use the same org.
    bool reopen;
  } rows[] = {
      {"memory", [] { return MakeMemoryProfileStore(); }, false},
      {"user profile", [&] { return MakeUserProfileStore(org, "Glyndora for Windows"); }, true},
  };
  for (const Row& r : rows) {
    LOGFONT lf;
    Bytes raw = Sequence(60, 0x80);  // every byte distinct, high bits set
    std::memcpy(&lf, raw.data(), 60);
    TestApp app;
    app.SetProfileStore(r.make());
    {
      CAppSettings saved;
      saved.SetBgCol(0xFF123456);  // the unused top byte too
      saved.SetFgCol(0x00ABCDEF);
      saved.SetDefMapDir(kOddFolder);
      saved.SetFont(&lf);
      saved.SaveSettings();
      app.GetProfileStore()->Flush();
    }
    if (r.reopen) app.SetProfileStore(r.make());
    CAppSettings loaded;
    loaded.LoadSettings();
    EXPECT_EQ(loaded.GetBgCol(), 0xFF123456u) << r.name;
    EXPECT_EQ(loaded.GetFgCol(), 0x00ABCDEFu) << r.name;
    EXPECT_EQ(loaded.GetDefMapDir(), kOddFolder) << r.name;
    EXPECT_EQ(FontOf(loaded), raw) << r.name;
  }
}

// LoadSettings copies at most 60 bytes of the stored block over the font that the record already
// holds. A block of 10 leaves bytes 10 to 59 at 0xAA, one of 100 loses its last 40, and an absent
// or empty block changes nothing.
TEST_F(SettingsTest, FontBlockReplacesOnlyItsLeadingBytes) {
  // The record starts from a font of 0xAA bytes, so kept bytes are told from written ones.
  Bytes keep(60, 0xAA);
  Bytes ten = Sequence(10, 1);
  Bytes hundred = Sequence(100, 1);
  Bytes tenThenKept = ten;
  tenThenKept.insert(tenThenKept.end(), 50, 0xAA);
  struct Row {
    const char* name;
    std::optional<Bytes> stored;
    Bytes expected;
  } rows[] = {
      {"absent", std::nullopt, keep},
      {"empty", Bytes{}, keep},
      {"10 bytes", ten, tenThenKept},
      {"60 bytes", Sequence(60, 1), Sequence(60, 1)},
      {"100 bytes", hundred, Bytes(hundred.begin(), hundred.begin() + 60)},
  };
  for (const Row& r : rows) {
    app.SetProfileStore(MakeMemoryProfileStore());
    if (r.stored) Store().WriteBinary("Settings", "Font", *r.stored);
    CAppSettings s;
    LOGFONT start = FilledFont(0xAA);
    // SetFont has to come before LoadSettings, which falls back on the font already in the record.
    s.SetFont(&start);
    s.LoadSettings();
    EXPECT_EQ(FontOf(s), r.expected) << r.name;
  }
}

TEST_F(SettingsTest, TenByteFontChangesHeightWidthAndLowEscapementOnly) {
  // The integers are little-endian: F3 FF FF FF is -13, 07 00 00 00 is 7, and 34 12 fills the low
  // half of lfEscapement. Its high half stays zero from the constructor, which gives 0x1234.
  Store().WriteBinary("Settings", "Font", {0xF3, 0xFF, 0xFF, 0xFF, 0x07, 0, 0, 0, 0x34, 0x12});
  CAppSettings s;
  s.LoadSettings();
  LOGFONT lf;
  s.GetFont(&lf);
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWidth, 7);
  EXPECT_EQ(lf.lfEscapement, 0x1234);
  Bytes rest(reinterpret_cast<const std::uint8_t*>(&lf) + 10, reinterpret_cast<const std::uint8_t*>(&lf) + 60);
  EXPECT_EQ(rest, Bytes(50, 0));
}

// The first row is a contrast: an empty text is a present value and is kept, while a value of
// another kind gives the default. The font text is 60 characters long, the size of a font block,
// so its kind alone can rule it out.
TEST_F(SettingsTest, StoredValuesOfTheWrongKindReadAsAbsent) {
  struct Row {
    const char* name;
    std::function<void(ProfileStore&)> store;
    std::function<void(const CAppSettings&)> check;
  } rows[] = {
      {"empty directory stays empty", [](ProfileStore& p) { p.WriteString("Settings", "DefMapDir", ""); },
       [](const CAppSettings& s) { EXPECT_EQ(s.GetDefMapDir(), ""); }},
      {"colour as text", [](ProfileStore& p) { p.WriteString("Settings", "BgCol", "123"); },
       [](const CAppSettings& s) { EXPECT_EQ(s.GetBgCol(), 0xFFFFFFu); }},
      {"colour as bytes",
       [](ProfileStore& p) {
         p.WriteBinary("Settings", "FgCol", {1, 2, 3, 4});
       },
       [](const CAppSettings& s) { EXPECT_EQ(s.GetFgCol(), 0u); }},
      {"directory as integer", [](ProfileStore& p) { p.WriteInt("Settings", "DefMapDir", 5); },
       [](const CAppSettings& s) { EXPECT_EQ(s.GetDefMapDir(), CAppSettings::DefaultMapDir()); }},
      {"font as text", [](ProfileStore& p) { p.WriteString("Settings", "Font", std::string(60, 'x')); },
       [](const CAppSettings& s) { EXPECT_EQ(FontOf(s), Bytes(60, 0)); }},
      {"other section", [](ProfileStore& p) { p.WriteInt("Other", "BgCol", 7); },
       [](const CAppSettings& s) { EXPECT_EQ(s.GetBgCol(), 0xFFFFFFu); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    app.SetProfileStore(MakeMemoryProfileStore());
    r.store(Store());
    CAppSettings s;
    s.LoadSettings();
    r.check(s);
  }
}

TEST_F(SettingsTest, DefaultMapDirIsTheDesktopsDocumentsFolderOrHomeAndAStoredOneIsKept) {
  struct Row {
    const char* name;
    // A named folder that is missing does not lead back to the usual one: with "Gone" named and
    // Documents present, the result is the home folder itself.
    const char* named;     // documents folder in the desktop's list, or none
    const char* existing;  // folder made below the home folder, or none
    const char* expected;  // below the home folder; empty: the home folder itself
  } rows[] = {
      {"named by the desktop", "Papers/Maps", "Papers/Maps", "Papers/Maps"},
      {"the usual folder", nullptr, "Documents", "Documents"},
      {"named but missing", "Gone", "Documents", ""},
      {"no documents folder", nullptr, nullptr, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    testing_support::UserFolders folders;
    if (r.existing) folders.MakeFolder(r.existing);
    if (r.named) folders.NameDocuments(r.named);
    // *r.expected is the first character, NUL for an empty text, so the slash is added just when a
    // folder follows: "Documents" gives Home() + "/Documents", and "" gives Home() alone. Windows
    // has one fixed answer for the four rows.
    const std::string expected =
        AfxIsWindows() ? "C:\\My Documents" : folders.Home() + (*r.expected ? "/" : "") + r.expected;
    EXPECT_EQ(CAppSettings::DefaultMapDir(), expected);

    app.SetProfileStore(MakeMemoryProfileStore());
    CAppSettings fresh;
    fresh.LoadSettings();
    EXPECT_EQ(fresh.GetDefMapDir(), expected) << "an empty profile";
    for (const char* stored : {"", "C:\\My Documents", "/srv/maps"}) {
      Store().WriteString("Settings", "DefMapDir", stored);
      CAppSettings s;
      s.LoadSettings();
      EXPECT_EQ(s.GetDefMapDir(), stored) << "stored as it is";
    }
  }
}

TEST(SettingsWithoutApp, LoadAndSaveWithoutAnApplicationDoNothing) {
  ASSERT_EQ(AfxGetApp(), nullptr);
  CAppSettings s;
  s.LoadSettings();
  s.SaveSettings();
  // With an application, LoadSettings would have put the default folder here. The empty text left
  // by the constructor shows that nothing was loaded.
  EXPECT_EQ(s.GetDefMapDir(), "");
}

}  // namespace
