// Toolbar 128: its buttons in order; the images are bitmap 128, one 16 by 15 image per
// button (separators have none).
#include "platform/base/StdIds.h"
#include "res/ResourceTables.h"
#include "res/resource.h"

namespace {

constexpr UINT kMainToolbarItems[] = {
    ID_FILE_NEW,  ID_FILE_OPEN,     ID_FILE_SAVE, ID_FILE_SAVE_AS,        ID_SEPARATOR,       ID_EDIT_CUT,
    ID_EDIT_COPY, ID_EDIT_PASTE,    ID_SEPARATOR, ID_TOOLS_NUMBERBRUSHES, ID_TOOLS_GOTOBRUSH, ID_TOOLS_GOTOLINE,
    ID_SEPARATOR, ID_TOOLS_OPTIONS, ID_SEPARATOR, ID_APP_ABOUT,           ID_CONTEXT_HELP,
};

constexpr ToolbarRecord kToolbars[] = {
    {IDR_MAINFRAME, 16, 15, kMainToolbarItems},
};

}  // namespace

std::span<const ToolbarRecord> GlyndoraToolbars() { return kToolbars; }
