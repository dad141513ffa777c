// The images: each record's files load from the program's resources with the stated
// sizes and colour depths.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QStringList>
#include <set>
#include <string>

#include "platform/base/StdIds.h"
#include "res/Resources.h"
#include "res/resource.h"

namespace {

// The id alone is not unique: IDR_MAINFRAME is both the toolbar bitmap and an icon. Returns null
// when no record matches both.
const ImageRecord* FindImage(ImageKind kind, UINT id) {
  for (const ImageRecord& r : GetGlyndoraResources().images)
    if (r.kind == kind && r.id == id) return &r;
  return nullptr;
}

// A record can name several files, separated by semicolons; a path without one gives a list of
// one.
QStringList PathsOf(const ImageRecord& r) { return QString::fromUtf8(r.path).split(';'); }

// Distinct colours, every fully transparent pixel counted as one colour.
std::size_t ColourCount(const QImage& image) {
  // One common format makes the pixel values comparable, whether the file is stored with a palette
  // or not.
  QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::set<QRgb> colours;
  for (int y = 0; y < argb.height(); ++y)
    for (int x = 0; x < argb.width(); ++x) {
      QRgb p = argb.pixel(x, y);
      // Transparent pixels can still differ in their hidden RGB part, as 0x00FFFFFF and 0x00000000
      // do. The key 0 cannot clash with a visible colour, whose alpha is not 0.
      colours.insert(qAlpha(p) == 0 ? 0 : p);
    }
  return colours.size();
}

// Looks at the columns from x0 up to but not including x0 + width, which must lie inside the
// image. A partly transparent pixel counts as drawn.
bool HasOpaquePixel(const QImage& image, int x0, int width) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = x0; x < x0 + width; ++x)
      if (qAlpha(image.pixel(x, y)) != 0) return true;
  return false;
}

}  // namespace

TEST(Images, BitmapsLoadWithTheirSizesAndDepths) {
  struct Case {
    UINT id;
    int width, height;
    std::size_t maxColours;
  };
  const Case cases[] = {
      {IDR_MAINFRAME, 208, 15, 16},
      {IDB_ABOUT_PICTURE, 200, 100, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("bitmap " + std::to_string(c.id));
    const ImageRecord* r = FindImage(ImageKind::Bitmap, c.id);
    ASSERT_NE(r, nullptr);
    QImage image(QString::fromUtf8(r->path));
    ASSERT_FALSE(image.isNull()) << r->path;
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
    // An upper limit only, since a picture need not use its whole palette.
    EXPECT_LE(ColourCount(image), c.maxColours);
    EXPECT_GT(ColourCount(image), 2u);  // a picture, not a blank
  }
}

TEST(Images, IconsListTheirLargeAndSmallImage) {
  for (UINT id : {IDR_MAINFRAME, IDR_MAPTYPE}) {
    SCOPED_TRACE("icon " + std::to_string(id));
    const ImageRecord* r = FindImage(ImageKind::Icon, id);
    ASSERT_NE(r, nullptr);
    QStringList paths = PathsOf(*r);
    ASSERT_EQ(paths.size(), 2);
    // In the order of the paths: the large image comes first.
    int sizes[] = {32, 16};
    for (int i = 0; i < 2; ++i) {
      QImage image(paths[i]);
      ASSERT_FALSE(image.isNull()) << paths[i].toStdString();
      EXPECT_EQ(image.size(), QSize(sizes[i], sizes[i]));
      // If there are transparent pixels, they use up one of the sixteen.
      EXPECT_LE(ColourCount(image), 16u);
      EXPECT_TRUE(image.hasAlphaChannel());  // transparent around the drawing
    }
  }
}

// One 16 by 15 image per button, in button order: none of the slots may be empty.
TEST(Images, ToolbarStripHasAnImageForEveryButton) {
  const ToolbarRecord& tb = GetGlyndoraResources().toolbars[0];
  int buttons = 0;
  for (UINT id : tb.items)
    if (id != ID_SEPARATOR) ++buttons;
  QImage strip(QString::fromUtf8(FindImage(ImageKind::Bitmap, IDR_MAINFRAME)->path));
  // With 13 buttons of 16 pixels the strip is 208 wide. The test stops on a mismatch, so the scan
  // below stays within the image.
  ASSERT_EQ(strip.width(), buttons * tb.buttonWidth);
  ASSERT_EQ(strip.height(), tb.buttonHeight);
  QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
  // Slot i starts at i times the button width; button 2 covers columns 32 to 47.
  for (int i = 0; i < buttons; ++i) EXPECT_TRUE(HasOpaquePixel(argb, i * tb.buttonWidth, tb.buttonWidth)) << i;
}
