// Profiles as people and other programs leave them: a byte-order mark, unsigned colours,
// comments and lines the program does not know, a NUL in a text, an absurd font height.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/CWinApp.h"
#include "platform/app/ProfileStore.h"
#include "settings/CAppSettings.h"
#include "settings/FontFormat.h"

namespace {

const char kApp[] = "Glyndora for Windows";

class TestApp : public CWinApp {
 public:
  TestApp() : CWinApp(kApp) {}
};

// A profile file of the given text for a new organisation, as another program left it.
class ProfileFile {
 public:
  // A probe value is written so that a file exists, and the file is then looked up in the
  // organisation's folder. Unless just one file is there, m_file stays empty. WriteFile reports
  // that, since ASSERT macros cannot be used in a constructor.
  ProfileFile() : m_org("Faults " + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()) {
    // The file name a store of this organisation uses, learnt from one that writes it.
    auto probe = MakeUserProfileStore(m_org, kApp);
    probe->WriteInt("Probe", "P", 1);
    // Without the flush the value might still be held in the store, with no file yet to find.
    probe->Flush();
    QDir dir(QDir(QString::fromLocal8Bit(std::getenv("XDG_CONFIG_HOME"))).filePath(QString::fromStdString(m_org)));
    const QStringList files = dir.entryList(QDir::Files);
    if (files.size() == 1) m_file = dir.filePath(files.front());
  }

  void WriteFile(const QByteArray& text) {
    // A failed ASSERT leaves WriteFile but not the calling test, which then goes on with the file
    // unwritten.
    ASSERT_FALSE(m_file.isEmpty());
    QFile f(m_file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(text), text.size());
  }
  // A file that cannot be opened comes back as an empty text, so the callers see it as missing
  // lines.
  QByteArray ReadFile() const {
    QFile f(m_file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A store that reads the file.
  std::unique_ptr<ProfileStore> Store() const { return MakeUserProfileStore(m_org, kApp); }

 private:
  std::string m_org;
  QString m_file;
};

// GoogleTest builds the fixture anew for each test, so each one gets a new organisation and a file
// that holds just the probe value.
class ProfileFileTest : public ::testing::Test, public ProfileFile {};

TEST(ProfileFileValues, HandWrittenValuesReadAsTheyWereMeant) {
#ifdef _WIN32
  GTEST_SKIP() << "the profile is the registry on Windows, not a file";
#else
  struct Row {
    const char* name;
    QByteArray file;
    const char* entry;
    // 4294967295 is 0xFFFFFFFF, which as a signed 32-bit integer is -1: the unsigned text is
    // accepted and its bits are kept. 4294967296 needs a 33rd bit and counts as no value, not as
    // 0.
    std::optional<std::int32_t> value;
  } rows[] = {
      {"a UTF-8 byte-order mark before the first section", "\xEF\xBB\xBF[Settings]\r\nBgCol=int:5\r\n", "BgCol", 5},
      {"a colour written as an unsigned 32-bit value", "[Settings]\nFgCol=int:4294967295\n", "FgCol", -1},
      {"the largest signed value", "[Settings]\nFgCol=int:2147483647\n", "FgCol", INT32_MAX},
      {"the smallest signed value", "[Settings]\nFgCol=int:-2147483648\n", "FgCol", INT32_MIN},
      {"one past 32 bits", "[Settings]\nFgCol=int:4294967296\n", "FgCol", std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ProfileFile file;  // its own: a store of a name already read may keep what it read
    file.WriteFile(r.file);
    EXPECT_EQ(file.Store()->ReadInt("Settings", r.entry), r.value);
  }
  // Through the settings record: the stored colour, not the default.
  ProfileFile file;
  file.WriteFile("[Settings]\nFgCol=int:4294967295\n");
  TestApp app;
  app.SetProfileStore(file.Store());
  CAppSettings s;
  s.LoadSettings();
  // The default foreground is 0, so this value has to come from the file: the text reads as -1,
  // which as a colour has all 32 bits set.
  EXPECT_EQ(s.GetFgCol(), 0xFFFFFFFFu);
#endif
}

TEST_F(ProfileFileTest, CommentsAndUnknownLinesSurviveEveryRewriteWhereTheyStood) {
#ifdef _WIN32
  GTEST_SKIP() << "the profile is the registry on Windows, not a file";
#else
  WriteFile(
      "; written by hand\n"
      "[Settings]\n"
      "# the background, light\n"
      "BgCol=int:5\n"
      "Zoom=float:1.5\n"
      "DefMapDir=text:/maps\n"
      "; last line of Settings\n"
      "[Recent File List]\n"
      "File1=text:/maps/a.map\n");
  // The second round reads what the first one wrote, so a comment that drifts or doubles with
  // repeated saves would show up. FgCol goes from absent to 7, then to 8.
  for (int rewrite = 0; rewrite < 2; ++rewrite) {
    SCOPED_TRACE("rewrite " + std::to_string(rewrite + 1));
    auto store = Store();
    EXPECT_EQ(store->ReadInt("Settings", "BgCol"), 5);
    store->WriteInt("Settings", "FgCol", 7 + rewrite);
    store->Flush();
    const QByteArray text = ReadFile();
    // The second text spans two lines, which ties the comment to the value below it. A count of
    // one rules out both loss and doubling.
    for (const char* line : {"; written by hand\n", "# the background, light\nBgCol=int:5\n", "Zoom=float:1.5\n",
                             "; last line of Settings\n"})
      EXPECT_EQ(text.count(line), 1) << line << " in:\n" << text.toStdString();
    EXPECT_LT(text.indexOf("; written by hand"), text.indexOf("[Settings]"));
    EXPECT_LT(text.indexOf("DefMapDir=text:/maps"), text.indexOf("; last line of Settings"));
    EXPECT_EQ(Store()->ReadInt("Settings", "FgCol"), 7 + rewrite);
    EXPECT_EQ(Store()->ReadString("Recent File List", "File1"), "/maps/a.map");
  }
#endif
}

TEST(ProfileFileLines, OddLinesAreWrittenBackAsTheyWereReadAndStayPut) {
#ifdef _WIN32
  // There is no #else here: GTEST_SKIP returns from the test, and the code after it is still
  // compiled on Windows.
  GTEST_SKIP() << "the profile is the registry on Windows, not a file";
#endif
  const QByteArray mark = "\xEF\xBB\xBF";
  struct Row {
    const char* name;
    QByteArray file;
    QByteArray expected;  // a part of every rewritten file
  } rows[] = {
      {"a line ending in two CRs", "[Settings]\r\n; note\r\r\nBgCol=int:5\r\n", "; note\nBgCol=int:5\n"},
      {"a first line that starts with the mark, after the file's own", mark + mark + "; marked\n[Settings]\n",
       mark + mark + "; marked\n"},
      {"a line of no section, and a section whose name sorts before none", "; top\n[%00a]\nA=int:1\n", "\n[]\n; top\n"},
      {"value names that end or start with the separator", "[Recent File List]\nFile1/=text:/a.map\n/x=int:3\n",
       "File1/=text:/a.map\n/x=int:3\n"},
      {"a value name that starts with the mark", "[Settings]\n%EF%BB%BFBgCol=int:9\n", "%EF%BB%BFBgCol=int:9\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ProfileFile file;
    file.WriteFile(r.file);
    QByteArray first;
    for (int rewrite = 0; rewrite < 2; ++rewrite) {
      auto store = file.Store();
      store->WriteInt("Settings", "FgCol", 7 + rewrite);
      store->Flush();
      const QByteArray text = file.ReadFile();
      if (rewrite == 0) first = text;
      EXPECT_EQ(text.count(r.expected), 1) << "in:\n" << text.toStdString();
      // The size is measured against the first rewrite and not the given file, because the first
      // rewrite may change line ends, such as CRs to a plain newline. 7 and 8 both take one digit,
      // so a difference in length means that something else changed.
      EXPECT_EQ(text.size(), first.size()) << "a rewrite changes only the value written:\n" << text.toStdString();
    }
  }
}

TEST_F(ProfileFileTest, ADirectoryHoldingANulComesBackWhole) {
#ifdef _WIN32
  GTEST_SKIP() << "the profile is the registry on Windows, not a file";
#else
  // The length is given because a plain literal would end at the NUL: 5 characters, the NUL and 13
  // more make 19. The file holds that NUL as a backslash and a 0.
  const std::string dir("/maps\0after the nul", 19);
  WriteFile("[Settings]\nDefMapDir=text:/maps\\0after the nul\n");
  TestApp app;
  app.SetProfileStore(Store());
  CAppSettings s;
  s.LoadSettings();
  ASSERT_EQ(s.GetDefMapDir(), dir);
  s.SaveSettings();
  app.GetProfileStore()->Flush();
  EXPECT_EQ(Store()->ReadString("Settings", "DefMapDir"), dir);
#endif
}

// 2184 * 72 / 96 is exactly 1638 points, the largest size, while 2183 gives 1637.25 and so 1637.
// For 143165577 the size in twips would be 2147483655, 8 above INT_MAX, and INT_MIN cannot be
// negated in 32 bits, so these rows would overflow plain 32-bit arithmetic.
TEST(FontSize, AHeightTooLargeToShowIsShownAtTheLargestSize) {
  struct Row {
    LONG height;
    int dpi;
    LONG points;
  } rows[] = {
      {-143165577, 96, 1638}, {INT_MIN, 96, 1638}, {INT_MIN, 72, 1638}, {INT_MAX, 96, -1638},
      {-2184, 96, 1638},      {-2183, 96, 1637},   {-13, 96, 10},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.height) + " at " + std::to_string(r.dpi));
    EXPECT_EQ(PointSizeFromHeight(r.height, r.dpi), r.points);
    LOGFONT lf{};
    std::memcpy(lf.lfFaceName, "Mono", 5);
    lf.lfHeight = r.height;
    EXPECT_EQ(MakeCharFormat(lf, 0, r.dpi).yHeight, r.points * 20);
    EXPECT_NE(FormatFontDescription(lf, r.dpi).find(", " + std::to_string(r.points) + " pt"), std::string::npos);
  }
}

}  // namespace
