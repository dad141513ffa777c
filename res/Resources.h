// The program's resources, handed to the class library at start-up
// (AfxSetResources(GetGlyndoraResources())), and its version record.
#pragma once

#include "platform/ResourceRecords.h"
#include "res/VersionInfo.h"

const ResourceSet& GetGlyndoraResources();
const VersionInfo& GetGlyndoraVersion();
