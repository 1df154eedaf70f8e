#pragma once
// The master data's screen texts, in the form the on-screen text localiser reads.
#include "localize/localizers.hpp"

namespace Yorrel::Json {

/// Looks a key up in the system table of the master data loaded at the time of each
/// lookup; null while no master data service exists or for an unknown key.
Localize::SystemTextLookup SystemTexts();

}  // namespace Yorrel::Json
