// Font size, character format and font description.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "settings/FontFormat.h"

namespace {

// The structure starts zeroed and strncpy copies at most 31 characters, so the face keeps a
// terminator however long the argument is.
LOGFONT Font(const char* face, LONG weight, BYTE italic, LONG height) {
  LOGFONT lf{};
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfHeight = height;
  return lf;
}

// Points are the height times 72 over the dpi, rounded, with the sign turned: -13 at 96 dpi is
// 9.75, shown as 10, and at 120 dpi 7.8, shown as 8. Weight 600 still reads as Normal, and italic
// 255 as not italic.
TEST(FontFormat, DescriptionNamesFaceWeightItalicAndPoints) {
  struct Row {
    LOGFONT lf;
    int dpi;
    const char* expected;
  } rows[] = {
      {Font("Mono", 400, 0, -13), 96, "Mono, Normal, 10 pt"},
      {Font("Sans", 700, 1, -16), 96, "Sans, Bold Italic, 12 pt"},
      {Font("Sans", 600, 255, -11), 96, "Sans, Normal, 8 pt"},
      {Font("Mono", 700, 0, -13), 120, "Mono, Bold, 8 pt"},
      {Font("", 0, 0, 0), 96, ", Normal, 0 pt"},
      {Font("", 0, 0, 0), 144, ", Normal, 0 pt"},
  };
  for (const Row& r : rows) EXPECT_EQ(FormatFontDescription(r.lf, r.dpi), r.expected) << r.expected;
}

// A last word in brackets is dropped together with the space before it, in capitals or not, as
// long as the brackets hold something and a face name comes before them.
TEST(FontFormat, DescriptionLeavesOutTheFoundryInBrackets) {
  struct Row {
    const char* face;
    const char* described;
  } rows[] = {
      {"Nimbus Sans Narrow [UKWN]", "Nimbus Sans Narrow"},
      {"P052 [urw]", "P052"},
      {"D050000L [URW ]", "D050000L"},
      {"Mono", "Mono"},
      {"[UKWN]", "[UKWN]"},         // nothing but brackets: that is the face
      {"Face[x]", "Face[x]"},       // not a word of its own
      {"Face []", "Face []"},       // empty brackets name nothing
      {"Face [a] b", "Face [a] b"}  // not at the end
  };
  for (const Row& r : rows) {
    EXPECT_EQ(DescribedFace(Font(r.face, 400, 0, -13)), r.described) << r.face;
    EXPECT_EQ(FormatFontDescription(Font(r.face, 700, 1, -16), 96), std::string(r.described) + ", Bold Italic, 12 pt")
        << r.face;
  }
}

TEST(FontFormat, DescriptionOfAFaceWithoutTerminatorStopsAtThirtyTwoBytes) {
  // Any 60 bytes may come from the profile; the face must not be read past its field.
  LOGFONT lf{};
  // The fill takes all 32 bytes, so no NUL ends the face within its field. Weight and height stay
  // zero, hence Normal and 0 pt.
  std::memset(lf.lfFaceName, 'A', LF_FACESIZE);
  EXPECT_EQ(FormatFontDescription(lf, 96), std::string(32, 'A') + ", Normal, 0 pt");
}

TEST(FontFormat, SizeInTwipsFromHeightAndResolution) {
  struct Row {
    LONG height;
    int dpi;
    LONG twips;
  } rows[] = {
      {-11, 96, 160},  {-13, 96, 200},  {-16, 96, 240}, {-2, 96, 40},  // -1.5 goes to -2
      {-13, 120, 160}, {-11, 120, 140}, {16, 96, -240},                // a positive height as it is
      {0, 96, 0},
  };
  for (const Row& r : rows) {
    LOGFONT lf = Font("Mono", 400, 0, r.height);
    EXPECT_EQ(MakeCharFormat(lf, 0, r.dpi).yHeight, r.twips) << r.height << " at " << r.dpi;
    EXPECT_EQ(PointSizeFromHeight(r.height, r.dpi) * 20, r.twips);
  }
}

// Both members are compared for equality, not as a threshold or a truth value: 800 is heavier than
// 700 yet sets no CFE_BOLD, and 2 or 255 sets no CFE_ITALIC.
TEST(FontFormat, BoldOnlyAtSevenHundredItalicOnlyAtOne) {
  struct Row {
    LONG weight;
    BYTE italic;
    DWORD effects;
  } rows[] = {
      {700, 0, CFE_BOLD}, {600, 0, 0}, {800, 0, 0},
      {400, 0, 0},        {0, 0, 0},   {400, 1, CFE_ITALIC},
      {400, 255, 0},      {400, 2, 0}, {700, 1, CFE_BOLD | CFE_ITALIC},
  };
  for (const Row& r : rows) {
    CHARFORMAT cf = MakeCharFormat(Font("Sans", r.weight, r.italic, -13), 0, 96);
    EXPECT_EQ(cf.dwEffects, r.effects) << "weight " << r.weight << " italic " << int(r.italic);
  }
}

TEST(FontFormat, CharFormatCarriesColourFaceCharsetAndPitch) {
  LOGFONT lf = Font("Courier New", 400, 0, -13);
  lf.lfCharSet = 0xEE;
  lf.lfPitchAndFamily = 0x31;
  // The underline does not carry over: the mask expected below has the bits 0x1 and 0x2 for bold
  // and italic, but not 0x4 for underline.
  lf.lfUnderline = 1;
  CHARFORMAT cf = MakeCharFormat(lf, 0x00123456, 96);
  EXPECT_EQ(cf.cbSize, 60u);
  EXPECT_EQ(cf.dwMask, 0xE8000003u);
  EXPECT_EQ(cf.crTextColor, 0x00123456u);
  EXPECT_EQ(cf.bCharSet, 0xEE);
  EXPECT_EQ(cf.bPitchAndFamily, 0x31);
  EXPECT_STREQ(cf.szFaceName, "Courier New");
  EXPECT_EQ(cf.yOffset, 0);
}

TEST(FontFormat, CharFormatFaceIsAlwaysTerminated) {
  LOGFONT lf{};
  std::memset(lf.lfFaceName, 'F', LF_FACESIZE);
  CHARFORMAT cf = MakeCharFormat(lf, 0, 96);
  // The format's face field also holds 32 bytes, so a face of 32 characters loses its last one to
  // the NUL.
  EXPECT_EQ(std::string(cf.szFaceName), std::string(31, 'F'));
}

}  // namespace
