/*
 * Hands out the version string the build defines, or "0.0.0" when it defines none.
 */
#include "app/app_version.hpp"

#ifndef ODEN_VERSION
#define ODEN_VERSION "0.0.0"
#endif

namespace Yorrel {

const char* AppVersion() { return ODEN_VERSION; }

}  // namespace Yorrel
