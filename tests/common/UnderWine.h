// Whether the tests run under Wine, whose limits some tests must leave out.
#pragma once

namespace testing_support {

// True when ntdll exports wine_get_version, as Wine's does and Windows' does not.
bool UnderWine();

// Under Wine, Qt's offscreen platform lists no font family at all: tests that choose or
// measure fonts skip with this reason then.
bool WineWithoutFonts();
inline constexpr char kWineWithoutFonts[] = "Wine gives Qt's offscreen platform no font families";

}  // namespace testing_support
