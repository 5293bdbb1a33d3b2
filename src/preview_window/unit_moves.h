// Moving files in the preview: the chosen units (a file, or a group of companions that
// moves as one) one place up or down, to either end, or before another unit, the others
// keeping their order.
#pragma once

#include <vector>

namespace tavrel::preview_window {

enum class UnitMove { Up, Down, ToTop, ToBottom };

// The units' new order, as their old indexes, with the chosen ones (old indexes) moved.
// Up and down move each chosen unit past the one unchosen before or after it, so that
// a block of chosen units moves as one and stops at its end.
std::vector<int> movedUnits(int count, const std::vector<int>& chosen, UnitMove move);
// The chosen units taken out and put, in their order, before the unit `before` (count:
// at the end).
std::vector<int> unitsDroppedBefore(int count, const std::vector<int>& chosen, int before);

} // namespace tavrel::preview_window
