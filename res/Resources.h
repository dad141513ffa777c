// The program's resources, handed to the class library at start-up
// (AfxSetResources(GetGlyndoraResources())), and its version record.
#pragma once

#include "platform/resources/ResourceRecords.h"
#include "res/VersionInfo.h"

const ResourceSet& GetGlyndoraResources();
// The Windows build writes its version resource from this record's source; tests read the
// record here.
const VersionInfo& GetGlyndoraVersion();
