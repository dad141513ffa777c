// The version record.
#include <gtest/gtest.h>

#include <string>

#include "res/Resources.h"

// Compares the version record with literal values, first the numbers and then the strings looked
// up by name. The version is held both as numbers and as the text "2, 0, 0, 1", so the two have to
// be changed together.
TEST(Version, NumbersTargetAndStrings) {
  const VersionInfo& v = GetGlyndoraVersion();
  const std::array<WORD, 4> version = {2, 0, 0, 1};
  EXPECT_EQ(v.fileVersion, version);
  EXPECT_EQ(v.productVersion, version);
  EXPECT_EQ(v.fileOS, VOS__WINDOWS32);
  EXPECT_EQ(v.fileType, VFT_APP);
  EXPECT_EQ(v.language, 0x0409);
  EXPECT_EQ(v.codePage, 1200);

  struct Case {
    const char* name;
    const char* value;
  };
  const Case cases[] = {
      {"CompanyName", "Quillmoor Software"},
      {"FileDescription", "Glyndora for Windows"},
      {"FileVersion", "2, 0, 0, 1"},
      {"InternalName", "Glyndora"},
      {"OriginalFilename", "Glyndora.EXE"},
      {"ProductName", "Glyndora for Windows"},
      {"ProductVersion", "2, 0, 0, 1"},
      {"Comments", ""},
      {"LegalTrademarks", ""},
      {"PrivateBuild", ""},
      {"SpecialBuild", ""},
  };
  for (const Case& c : cases) {
    const char* value = v.Value(c.name);
    // An empty value, as for "Comments", still has to be present; null means that the name is
    // missing.
    ASSERT_NE(value, nullptr) << c.name;
    EXPECT_STREQ(value, c.value) << c.name;
  }
  // Catches a string added to the record without a case here.
  EXPECT_EQ(v.strings.size(), std::size(cases));
  EXPECT_EQ(v.Value("LegalCopyright"), nullptr);
}
