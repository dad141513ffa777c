// Windows: a save replaces the file in one step from a flushed copy beside it, keeps its
// attributes and access list, refuses a read-only file and leaves no copy behind; names
// beyond the ANSI code page are opened and saved.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>
// sddl.h needs windows.h first
#include <sddl.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/InputFile.h"
#include "platform/core/SafeSave.h"
#include "platform/core/WideText.h"

namespace {

class WindowsSave : public ::testing::Test {
 protected:
  // The folder's path in the program's form: UTF-8 with backslashes.
  std::string Path(const std::string& utf8Name) const {
    return QDir::toNativeSeparators(m_dir.path()).toStdString() + "\\" + utf8Name;
  }
  static std::wstring Wide(const std::string& s) {
    std::wstring w;
    EXPECT_TRUE(WideFromUtf8(s, &w));
    return w;
  }
  static void Write(const std::string& path, const std::string& bytes) {
    HANDLE h =
        CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(h);
  }
  static std::string Read(const std::string& path) {
    InputFile file;
    std::string reason;
    if (!file.Open(path, &reason)) return "<" + reason + ">";
    return std::string(file.Bytes());
  }
  // The file's access list in the system's text form; "<unreadable>" when it cannot be read.
  static std::wstring Dacl(const std::string& path) {
    DWORD size = 0;
    GetFileSecurityW(Wide(path).c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &size);
    std::vector<unsigned char> sd(size);
    LPWSTR text = nullptr;
    if (size == 0 || !GetFileSecurityW(Wide(path).c_str(), DACL_SECURITY_INFORMATION, sd.data(), size, &size) ||
        !ConvertSecurityDescriptorToStringSecurityDescriptorW(sd.data(), SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                              &text, nullptr))
      return L"<unreadable>";
    std::wstring out = text;
    LocalFree(text);
    return out;
  }
  static std::wstring UserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return L"";
    std::vector<unsigned char> user(512);
    DWORD size = 0;
    LPWSTR text = nullptr;
    const bool ok = GetTokenInformation(token, TokenUser, user.data(), DWORD(user.size()), &size) &&
                    ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &text);
    CloseHandle(token);
    if (!ok) return L"";
    std::wstring out = text;
    LocalFree(text);
    return out;
  }
  QStringList Entries() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

  QTemporaryDir m_dir;
};

TEST_F(WindowsSave, ReplacesTheBytesAndKeepsTheAttributes) {
  const std::string path = Path("a.map");
  Write(path, "old text\r\n");
  const DWORD kept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE;
  ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), kept));
  std::string error;
  ASSERT_TRUE(SafeSaveFile(path, "new\ntext", &error)) << error;
  EXPECT_EQ(Read(path), "new\ntext");
  EXPECT_EQ(GetFileAttributesW(Wide(path).c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
            DWORD(FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(Entries(), QStringList{"a.map"});
}

TEST_F(WindowsSave, TheNameNeverLacksAFileWhileSavesReplaceIt) {
  // Another thread looks at the name all through many saves: a replacement in two steps
  // (the old file moved away, then the new one in) shows it a moment without a file.
  const std::string path = Path("watched.map");
  Write(path, "old");
  const std::wstring wide = Wide(path);
  std::atomic<bool> done{false};
  std::atomic<long> looks{0}, missing{0};
  std::thread watcher([&] {
    while (!done) {
      if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND)
        ++missing;
      ++looks;
    }
  });
  std::string last = "old";
  int saved = 0;
  for (int i = 0; i < 300; ++i) {
    // A save may meet the watcher's look, which Windows lets no replacement pass; it fails
    // then as any save does.
    const std::string text = "save " + std::to_string(i);
    if (SafeSaveFile(path, text, nullptr)) {
      last = text;
      ++saved;
    }
  }
  done = true;
  watcher.join();
  std::printf("%d of 300 saves done, %ld looks at the name, %ld without a file\n", saved, long(looks), long(missing));
  EXPECT_EQ(missing, 0) << "of " << looks << " looks";
  EXPECT_NE(last, "old");
  EXPECT_EQ(Read(path), last);
  EXPECT_EQ(Entries(), QStringList{"watched.map"});
}

TEST_F(WindowsSave, KeepsTheAccessList) {
  // An access list of the file's own, not inherited from the folder: the user may do all,
  // no one else anything (Wine keeps this much, as the file's mode).
  const std::string path = Path("own.map");
  Write(path, "old");
  const std::wstring own = L"D:P(A;;FA;;;" + UserSid() + L")";
  PSECURITY_DESCRIPTOR sd = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(own.c_str(), SDDL_REVISION_1, &sd, nullptr));
  const bool set = SetFileSecurityW(Wide(path).c_str(), DACL_SECURITY_INFORMATION, sd);
  LocalFree(sd);
  ASSERT_TRUE(set);
  const std::wstring before = Dacl(path);
  Write(Path("fresh.map"), "");
  const std::wstring fresh = Dacl(Path("fresh.map"));
  if (before == fresh) GTEST_SKIP() << "this system gives a file made here the same access list";
  std::string error;
  ASSERT_TRUE(SafeSaveFile(path, "new", &error)) << error;
  EXPECT_EQ(Read(path), "new");
  EXPECT_EQ(Dacl(path), before) << "a new file here gets " << QString::fromStdWString(fresh).toStdString();
  EXPECT_EQ(Entries(), (QStringList{"fresh.map", "own.map"}));
}

TEST_F(WindowsSave, ANewFileIsMovedIntoPlaceWhole) {
  const std::string path = Path("new.map");
  std::string bytes(5 << 20, 'x');  // more than one piece
  bytes[12345] = '\0';
  std::string error;
  ASSERT_TRUE(SafeSaveFile(path, bytes, &error)) << error;
  EXPECT_EQ(Read(path), bytes);
  EXPECT_EQ(Entries(), QStringList{"new.map"});
}

TEST_F(WindowsSave, AReadOnlyFileIsRefusedAndLeftAlone) {
  const std::string path = Path("ro.map");
  Write(path, "keep me");
  ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
  std::string error;
  EXPECT_FALSE(SafeSaveFile(path, "lost", &error));
  EXPECT_EQ(error, "Cannot save \"" + path + "\": it is read-only.");
  EXPECT_EQ(Read(path), "keep me");
  EXPECT_EQ(Entries(), QStringList{"ro.map"});
  SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsSave, FailuresLeaveNoCopyBehind) {
  std::string error;
  // A folder, and a file in a folder that is not there.
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("sub"));
  EXPECT_FALSE(SafeSaveFile(Path("sub"), "x", &error));
  EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
  EXPECT_FALSE(SafeSaveFile(Path("missing\\a.map"), "x", &error));
  EXPECT_NE(error.find("Cannot save"), std::string::npos) << error;
  // Cancelled after some bytes.
  const std::string path = Path("c.map");
  Write(path, "before");
  {
    SafeSaveStream stream(path);
    ASSERT_TRUE(stream.Open(&error)) << error;
    ASSERT_TRUE(stream.Write("half of it", &error)) << error;
  }
  EXPECT_EQ(Read(path), "before");
  EXPECT_EQ(Entries(), QStringList{"c.map"});
}

TEST_F(WindowsSave, NamesBeyondTheAnsiCodePageOpenAndSave) {
  // Cyrillic, Japanese and a character beyond the BMP: no ANSI code page holds all three.
  const std::string name = "\xD0\x9A\xD0\xB0\xD1\x80\xD1\x82\xD0\xB0 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x97\xBA.map";
  const std::string path = Path(name);
  std::string error;
  ASSERT_TRUE(SafeSaveFile(path, "first", &error)) << error;
  EXPECT_NE(GetFileAttributesW(Wide(path).c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_TRUE(SafeSaveFile(path, "second", &error)) << error;
  EXPECT_EQ(Read(path), "second");
  EXPECT_EQ(Entries(), QStringList{QString::fromUtf8(name.c_str())});
}

}  // namespace
#endif
