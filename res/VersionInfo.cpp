// The version record 2.0.0.1.
#include "res/VersionInfo.h"

#include "res/Resources.h"

namespace {

// FileVersion and ProductVersion repeat as text the numbers in kVersion, so a new version has to
// be entered in both places.
constexpr VersionString kVersionStrings[] = {
    {"Comments", ""},
    {"CompanyName", "Quillmoor Software"},
    {"FileDescription", "Glyndora for Windows"},
    {"FileVersion", "2, 0, 0, 1"},
    {"InternalName", "Glyndora"},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "Glyndora.EXE"},
    {"PrivateBuild", ""},
    {"ProductName", "Glyndora for Windows"},
    {"ProductVersion", "2, 0, 0, 1"},
    {"SpecialBuild", ""},
};

// The two groups of four numbers correspond to the "2, 0, 0, 1" strings above.
constexpr VersionInfo kVersion = {
    {2, 0, 0, 1}, {2, 0, 0, 1}, VOS__WINDOWS32, VFT_APP, 0x0409, 1200, kVersionStrings,
};

}  // namespace

// The record is a constant with static storage, so the reference stays valid throughout the
// program.
const VersionInfo& GetGlyndoraVersion() { return kVersion; }
