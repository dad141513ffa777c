// The image records: the toolbar strip and the About picture (bitmaps), the application
// and map document icons (each listing its 32 by 32 and 16 by 16 image). The files are
// XPM in the Qt resource system (res/images.qrc, drawn by res/images/make_images.py).
#include "res/ResourceTables.h"
#include "res/resource.h"

namespace {

constexpr ImageRecord kImages[] = {
    {ImageKind::Bitmap, IDR_MAINFRAME, ":/res/images/toolbar.xpm"},
    {ImageKind::Bitmap, IDB_ABOUT_PICTURE, ":/res/images/about.xpm"},
    {ImageKind::Icon, IDR_MAINFRAME, ":/res/images/app32.xpm;:/res/images/app16.xpm"},
    {ImageKind::Icon, IDR_MAPTYPE, ":/res/images/map32.xpm;:/res/images/map16.xpm"},
};

}  // namespace

std::span<const ImageRecord> GlyndoraImages() { return kImages; }
