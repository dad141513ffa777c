// The accelerator tables: 128 for the main frame and map windows, 6 while an embedded
// object is active in place. Keys are virtual keys; entries are in resource order.
#include "platform/base/StdIds.h"
#include "res/ResourceTables.h"
#include "res/resource.h"

namespace {

// Every entry of table 128 leaves the menu bar unhighlighted.
constexpr BYTE kMain = FVIRTKEY | FNOINVERT;

constexpr AccelRecord kMainAccelerators[] = {
    {kMain | FCONTROL, 'A', ID_EDIT_SELECT_ALL},
    {kMain | FCONTROL, 'C', ID_EDIT_COPY},
    {kMain | FCONTROL, 'F', ID_EDIT_FIND},
    {kMain | FALT, 'G', ID_TOOLS_GOTOBRUSH},
    {kMain | FCONTROL, 'H', ID_EDIT_REPLACE},
    {kMain | FALT, 'L', ID_TOOLS_GOTOLINE},
    {kMain | FALT, 'M', ID_TOOLS_COMPILERMESSAGES},
    {kMain | FCONTROL, 'N', ID_FILE_NEW},
    {kMain | FALT, 'N', ID_TOOLS_NUMBERBRUSHES},
    {kMain | FCONTROL, 'O', ID_FILE_OPEN},
    {kMain | FCONTROL, 'S', ID_FILE_SAVE},
    {kMain | FCONTROL, 'V', ID_EDIT_PASTE},
    {kMain | FALT, VK_BACK, ID_EDIT_UNDO},
    {kMain | FSHIFT, VK_DELETE, ID_EDIT_CUT},
    {kMain, VK_ESCAPE, ID_CANCEL_EDIT_CNTR},
    {kMain, VK_F1, ID_HELP},
    {kMain | FSHIFT, VK_F1, ID_CONTEXT_HELP},
    {kMain, VK_F3, ID_EDIT_REPEAT},
    {kMain, VK_F4, ID_TOOLS_NEXTMESSAGE},
    {kMain | FSHIFT, VK_F4, ID_TOOLS_PREVMESSAGE},
    {kMain, VK_F6, ID_NEXT_PANE},
    {kMain | FSHIFT, VK_F6, ID_PREV_PANE},
    {kMain | FCONTROL, VK_INSERT, ID_EDIT_COPY},
    {kMain | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
    {kMain | FALT, VK_RETURN, ID_OLE_EDIT_PROPERTIES},
    {kMain | FCONTROL, 'X', ID_EDIT_CUT},
    {kMain | FCONTROL, 'Z', ID_EDIT_UNDO},
};

// Only the Esc entry leaves the menu bar unhighlighted.
constexpr AccelRecord kInPlaceAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},
    {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
    {FVIRTKEY | FSHIFT, VK_F1, ID_CONTEXT_HELP},
    {FVIRTKEY, VK_F1, ID_HELP},
    {FVIRTKEY | FNOINVERT, VK_ESCAPE, ID_CANCEL_EDIT_CNTR},
};

constexpr AccelTableRecord kAccelerators[] = {
    {IDR_MAINFRAME, kMainAccelerators},
    {IDR_CNTR_INPLACE, kInPlaceAccelerators},
};

}  // namespace

std::span<const AccelTableRecord> GlyndoraAccelerators() { return kAccelerators; }
