// The profile store and the application's profile functions.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "platform/app/CWinApp.h"
#include "platform/app/ProfileStore.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class TestApp : public CWinApp {
 public:
  explicit TestApp(const char* name = "Glyndora for Windows") : CWinApp(name) {}
};

// The random part gives each call a profile of its own, so a test meets no values from an earlier
// run or from another test.
std::string Unique(const char* prefix) {
  return std::string(prefix) + " " + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

#ifndef _WIN32
QString ProfileFolder(const std::string& organisation) {
  return QDir(QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME"))).filePath(QString::fromStdString(organisation));
}

// The one profile file below an organisation's folder.
QString ProfileFile(const std::string& organisation) {
  // No file, or more than one, gives a null string. The callers check it with isEmpty before they
  // use the path.
  QDir dir(ProfileFolder(organisation));
  QStringList files = dir.entryList(QDir::Files);
  return files.size() == 1 ? dir.filePath(files.front()) : QString();
}
#endif

// A text of awkward bytes: in the profile file any bytes; in the registry (REG_SZ) UTF-8
// without a NUL.
#ifdef _WIN32
const std::string kOddText = "a\r\nb\\n c=[x]\xC3\xA9\xF0\x9F\x97\xBA";
#else
// The length 15 counts the 14 characters written and the literal's own terminator, so the text has
// a NUL inside and another at its end. It holds both a real CR LF and a backslash followed by n,
// which an escaping format has to keep apart, and E9 FF is not valid UTF-8.
const std::string kOddText("a\r\nb\\n\0c=[x]\xE9\xFF", 15);
#endif

Bytes AllByteValues() {
  Bytes b(256);
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would never
  // end.
  for (int i = 0; i < 256; ++i) b[std::size_t(i)] = std::uint8_t(i);
  return b;
}

// Values of every kind, with the awkward cases of each.
void WriteSamples(ProfileStore& s) {
  s.WriteInt("Settings", "Zero", 0);
  s.WriteInt("Settings", "Negative", -13);
  s.WriteInt("Settings", "Min", INT32_MIN);
  s.WriteInt("Settings", "White", 0xFFFFFF);
  s.WriteString("Settings", "Empty", "");
  s.WriteString("Settings", "Path", "C:\\My Documents");
  s.WriteString("Settings", "Odd", kOddText);
  // A block without bytes is a stored value, as is the empty text above. ExpectSamples tells both
  // from an absent entry, which reads as nullopt.
  s.WriteBinary("Settings", "NoBytes", {});
  s.WriteBinary("Settings", "AllBytes", AllByteValues());
  s.WriteString("Recent File List", "File1", "/maps/q1.map");
  // These characters mark sections, values and comments in the file form of the profile, so the
  // names come back whole only if the store escapes them.
  s.WriteInt("Odd [section]=;#", "=name;with#marks", 42);
}

// The expectations mirror WriteSamples entry by entry, so a sample changed there has to be changed
// here too. The label in where tells which store a failure belongs to.
void ExpectSamples(const ProfileStore& s, const char* where) {
  SCOPED_TRACE(where);
  EXPECT_EQ(s.ReadInt("Settings", "Zero"), 0);
  EXPECT_EQ(s.ReadInt("Settings", "Negative"), -13);
  EXPECT_EQ(s.ReadInt("Settings", "Min"), INT32_MIN);
  EXPECT_EQ(s.ReadInt("Settings", "White"), 0xFFFFFF);
  EXPECT_EQ(s.ReadString("Settings", "Empty"), "");
  EXPECT_EQ(s.ReadString("Settings", "Path"), "C:\\My Documents");
  EXPECT_EQ(s.ReadString("Settings", "Odd"), kOddText);
  EXPECT_EQ(s.ReadBinary("Settings", "NoBytes"), Bytes{});
  EXPECT_EQ(s.ReadBinary("Settings", "AllBytes"), AllByteValues());
  EXPECT_EQ(s.ReadString("Recent File List", "File1"), "/maps/q1.map");
  EXPECT_EQ(s.ReadInt("Odd [section]=;#", "=name;with#marks"), 42);
  // Every value has its one kind; an absent one is nothing.
  EXPECT_EQ(s.ReadString("Settings", "White"), std::nullopt);
  EXPECT_EQ(s.ReadBinary("Settings", "White"), std::nullopt);
  EXPECT_EQ(s.ReadInt("Settings", "Path"), std::nullopt);
  EXPECT_EQ(s.ReadBinary("Settings", "Empty"), std::nullopt);
  EXPECT_EQ(s.ReadInt("Settings", "NoBytes"), std::nullopt);
  EXPECT_EQ(s.ReadString("Settings", "AllBytes"), std::nullopt);
  EXPECT_EQ(s.ReadInt("Settings", "Missing"), std::nullopt);
  EXPECT_EQ(s.ReadInt("Missing", "Zero"), std::nullopt);
}

TEST(ProfileStore, KeepsEveryKindInMemoryAndInTheUserProfile) {
  auto memory = MakeMemoryProfileStore();
  WriteSamples(*memory);
  ExpectSamples(*memory, "memory");

  std::string org = Unique("Kinds");
  auto user = MakeUserProfileStore(org, "Glyndora for Windows");
  WriteSamples(*user);
  // The object has to give back its own writes even before they are flushed. The new object below
  // needs the flush first.
  ExpectSamples(*user, "user profile, same object");
  user->Flush();
  ExpectSamples(*MakeUserProfileStore(org, "Glyndora for Windows"), "user profile, new object");
}

TEST(ProfileStore, FileOnDiskReadsBackWithItsKinds) {
#ifdef _WIN32
  GTEST_SKIP() << "the profile is the registry on Windows, not a file";
#else
  std::string org = Unique("Disk");
  {
    auto user = MakeUserProfileStore(org, "Glyndora for Windows");
    WriteSamples(*user);
    user->Flush();
  }
  QString written = ProfileFile(org);
  ASSERT_FALSE(written.isEmpty());
  // A copy under another name has never been read in this process, so it comes from disk.
  std::string other = Unique("Disk copy");
  ASSERT_TRUE(QDir().mkpath(ProfileFolder(other)));
  // The copy keeps the file name because the store looks for that name below the organisation's
  // folder. QFile::copy creates no folders, hence the mkpath before it.
  ASSERT_TRUE(QFile::copy(written, ProfileFolder(other) + "/" + QFileInfo(written).fileName()));
  ExpectSamples(*MakeUserProfileStore(other, "Glyndora for Windows"), "copy on disk");
#endif
}

TEST(ProfileStore, DamagedLinesOfTheFileAreSkipped) {
#ifdef _WIN32
  GTEST_SKIP() << "the profile is the registry on Windows, not a file";
#else
  std::string org = Unique("Damaged");
  {
    auto user = MakeUserProfileStore(org, "Glyndora for Windows");
    user->WriteInt("Settings", "BgCol", 5);
    user->Flush();
  }
  QString path = ProfileFile(org);
  ASSERT_FALSE(path.isEmpty());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray text = f.readAll();
  f.close();
  text += "FgCol=int:12x\nFont=bytes:0g\nNoKind=7\n=int:3\ngarbage\n[Settings\n\xFF\xFE\0\n";
  text += "[Settings]\nDefMapDir=text:/maps\n";
  std::string copy = Unique("Damaged copy");
  ASSERT_TRUE(QDir().mkpath(ProfileFolder(copy)));
  QFile out(ProfileFolder(copy) + "/" + QFileInfo(path).fileName());
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(text);
  // QFile buffers its writes, so the file has to be closed before the store below reads it.
  out.close();

  auto store = MakeUserProfileStore(copy, "Glyndora for Windows");
  EXPECT_EQ(store->ReadInt("Settings", "BgCol"), 5);
  // int:12x is dropped whole and not read as 12. No other line gives FgCol a value, so the entry
  // is absent.
  EXPECT_EQ(store->ReadInt("Settings", "FgCol"), std::nullopt);
  EXPECT_EQ(store->ReadBinary("Settings", "Font"), std::nullopt);
  EXPECT_EQ(store->ReadString("Settings", "NoKind"), std::nullopt);
  EXPECT_EQ(store->ReadString("Settings", "DefMapDir"), "/maps");
#endif
}

TEST(ProfileStore, RemoveDeletesOneValue) {
  std::unique_ptr<ProfileStore> stores[] = {MakeMemoryProfileStore(), MakeUserProfileStore(Unique("Remove"), "App")};
  for (auto& store : stores) {
    store->WriteInt("S", "A", 1);
    store->WriteInt("S", "B", 2);
    EXPECT_TRUE(store->Remove("S", "A"));
    // The result tells whether there was a value to delete, so a second removal of the same name
    // returns false.
    EXPECT_FALSE(store->Remove("S", "A"));
    EXPECT_EQ(store->ReadInt("S", "A"), std::nullopt);
    EXPECT_EQ(store->ReadInt("S", "B"), 2);
  }
}

class ProfileFunctions : public ::testing::Test {
 protected:
  ProfileFunctions() { app.SetProfileStore(MakeMemoryProfileStore()); }
  TestApp app;
};

// GetProfileInt and GetProfileString fall back on the caller's default both for a missing entry
// and for one of another kind, so their callers cannot tell the two cases apart.
TEST_F(ProfileFunctions, ReadStoredValueOrDefault) {
  app.WriteProfileInt("Settings", "BgCol", 0x123456);
  app.WriteProfileString("Settings", "DefMapDir", "/maps");
  EXPECT_EQ(app.GetProfileInt("Settings", "BgCol", 7), 0x123456u);
  EXPECT_EQ(app.GetProfileInt("Settings", "FgCol", 7), 7u);
  EXPECT_EQ(app.GetProfileInt("Settings", "DefMapDir", 7), 7u);  // a text is no integer
  EXPECT_EQ(app.GetProfileString("Settings", "DefMapDir", "d"), "/maps");
  EXPECT_EQ(app.GetProfileString("Settings", "Other", "d"), "d");
  EXPECT_EQ(app.GetProfileString("Settings", "Other"), "");
  EXPECT_EQ(app.GetProfileString("Settings", "BgCol", "d"), "d");  // an integer is no text
  // Writing replaces, also with another kind.
  app.WriteProfileInt("Settings", "BgCol", -1);
  // The value is written signed and read back unsigned, so -1 returns as 0xFFFFFFFF with its bits
  // unchanged.
  EXPECT_EQ(app.GetProfileInt("Settings", "BgCol", 7), 0xFFFFFFFFu);
  app.WriteProfileString("Settings", "BgCol", "text now");
  EXPECT_EQ(app.GetProfileInt("Settings", "BgCol", 7), 7u);
  // No value removes the entry.
  EXPECT_TRUE(app.WriteProfileString("Settings", "DefMapDir", nullptr));
  EXPECT_EQ(app.GetProfileString("Settings", "DefMapDir", "d"), "d");
}

// On success the caller owns the array and frees it with delete[]. The length comes from the count
// alone: the data begins and ends with 0 and also holds 0xFF, so no byte could serve as an end
// mark.
TEST_F(ProfileFunctions, BinaryReadGivesANewCopyWithItsCount) {
  const BYTE data[] = {0, 1, 2, 0xFF, 0};
  EXPECT_TRUE(app.WriteProfileBinary("Settings", "Font", data, sizeof data));
  BYTE* p = nullptr;
  UINT n = 99;
  ASSERT_TRUE(app.GetProfileBinary("Settings", "Font", &p, &n));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Bytes(p, p + n), Bytes(data, data + sizeof data));
  delete[] p;

  // An empty block is present, with no bytes.
  EXPECT_TRUE(app.WriteProfileBinary("Settings", "Empty", nullptr, 0));
  // This call overwrites p, so the first block had to be freed before it.
  ASSERT_TRUE(app.GetProfileBinary("Settings", "Empty", &p, &n));
  EXPECT_EQ(n, 0u);
  delete[] p;

  // Absent, or of another kind: failure and nothing handed out.
  app.WriteProfileString("Settings", "Text", "abc");
  for (const char* entry : {"Missing", "Text"}) {
    // p gets a non-null address just so that its clearing can be seen; it is not read or freed
    // afterwards.
    p = reinterpret_cast<BYTE*>(&n);
    n = 5;
    EXPECT_FALSE(app.GetProfileBinary("Settings", entry, &p, &n)) << entry;
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(n, 0u);
  }
}

TEST(ProfileRegistryKey, MakesTheUserProfileBelowKeyAndApplicationName) {
#ifdef _WIN32
  GTEST_SKIP() << "the profile is the registry on Windows, not a file";
#else
  std::string key = Unique("Quillmoor Software");
  {
    TestApp app;
    // Until a store is set or a registry key is given, there is no profile: reads give the
    // caller's default and writes return false.
    EXPECT_EQ(app.GetProfileStore(), nullptr);
    EXPECT_EQ(app.GetProfileInt("Settings", "BgCol", 3), 3u);
    EXPECT_FALSE(app.WriteProfileInt("Settings", "BgCol", 3));
    app.SetRegistryKey(key.c_str());
    EXPECT_EQ(app.m_strRegistryKey, key);
    ASSERT_NE(app.GetProfileStore(), nullptr);
    app.WriteProfileInt("Settings", "BgCol", 0xFFFFFF);
    app.GetProfileStore()->Flush();
  }
  QString file = ProfileFile(key);
  ASSERT_FALSE(file.isEmpty());
  EXPECT_TRUE(QFileInfo(file).fileName().startsWith("Glyndora for Windows")) << file.toStdString();
  TestApp again;
  again.SetRegistryKey(key.c_str());
  // The default 0 differs from the stored colour, so the result has to come from the profile that
  // the first application flushed.
  EXPECT_EQ(again.GetProfileInt("Settings", "BgCol", 0), 0xFFFFFFu);
#endif
}

TEST(ProfileRegistryKey, KeepsAStoreGivenBefore) {
  TestApp app;
  app.SetProfileStore(MakeMemoryProfileStore());
  // The address is kept to show that SetRegistryKey leaves an existing store in place and just
  // records the key. A test can therefore set a memory store first and stay out of the user's
  // profile.
  ProfileStore* given = app.GetProfileStore();
  app.SetRegistryKey("Quillmoor Software");
  EXPECT_EQ(app.GetProfileStore(), given);
  EXPECT_EQ(app.m_strRegistryKey, "Quillmoor Software");
}

}  // namespace
