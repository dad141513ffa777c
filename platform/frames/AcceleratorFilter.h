// Accelerator tables: key presses in the main window are looked up in the active table
// before any widget sees them.
#pragma once

#include "platform/base/AfxTypes.h"

class CFrameWnd;
class QObject;
class QKeyEvent;
struct AccelTableRecord;

// The command of the first entry of table that matches the key event, or 0.
UINT AfxFindAccelerator(const AccelTableRecord& table, const QKeyEvent& event);

// Installs the application-wide filter for pFrame's window with accelerator table nIDTable.
void AfxInstallAccelerators(CFrameWnd* pFrame, UINT nIDTable);
void AfxRemoveAccelerators(CFrameWnd* pFrame);
