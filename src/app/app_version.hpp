#pragma once
// The game's version, as the build sets it once for everything that shows it.

namespace Yorrel {

/// "major.minor.patch".
const char* AppVersion();

}  // namespace Yorrel
