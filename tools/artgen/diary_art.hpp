#pragma once
// Pictures of the diary and the oden catalogue pages.
#include "paint.hpp"

namespace artgen {

/// One line of the diary: a strip of ruled notebook paper with a red margin after the
/// icon's place; an empty strip is a slot not filled yet.
void DrawDiarySlot(Canvas& c);
/// The "NEW" tag of an unread diary entry.
void DrawNewLabel(Canvas& c);
/// A catalogue page: a paper card with a warm disc behind the food and a rule under its name.
void DrawCatalogueCard(Canvas& c);

}  // namespace artgen
