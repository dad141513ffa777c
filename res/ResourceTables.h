// The tables that make up the program's resources, one accessor per kind. The
// whole set is assembled by GetGlyndoraResources() (res/Resources.h).
#pragma once

#include <span>

#include "platform/resources/ResourceRecords.h"

std::span<const StringRecord> GlyndoraStringTable();
std::span<const MenuRecord> GlyndoraMenus();
std::span<const AccelTableRecord> GlyndoraAccelerators();
std::span<const ToolbarRecord> GlyndoraToolbars();
std::span<const DialogTemplateRecord> GlyndoraDialogTemplates();
std::span<const ImageRecord> GlyndoraImages();
