/*
 * Works out new orders for a list of units, as permutations of their old indexes. Moves to either
 * end are drops before the first unit or after the last; moves by one place swap neighbours.
 */
#include "preview_window/unit_moves.h"

#include <cstddef>
#include <utility>

namespace tavrel::preview_window {
namespace {

std::vector<char> chosenFlags(int count, const std::vector<int>& chosen)
{
    // Indexes out of range are ignored and repeats count once. The flags are chars because swapAt
    // needs real references, which vector<bool> does not give.
    std::vector<char> flags(static_cast<size_t>(count), 0);
    for (const int unit : chosen) {
        if (unit >= 0 && unit < count)
            flags[static_cast<size_t>(unit)] = 1;
    }
    return flags;
}

} // namespace

std::vector<int> movedUnits(int count, const std::vector<int>& chosen, UnitMove move)
{
    switch (move) {
    case UnitMove::ToTop:
        return unitsDroppedBefore(count, chosen, 0);
    case UnitMove::ToBottom:
        return unitsDroppedBefore(count, chosen, count);
    case UnitMove::Up:
    case UnitMove::Down:
        break;
    }
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<size_t>(i)] = i;
    std::vector<char> flags = chosenFlags(count, chosen);
    // A chosen unit swaps with the unchosen one next to it, in the direction of the move;
    // walking from that end lets a block move as one.
    const auto swapAt = [&](size_t a, size_t b) {
        std::swap(order[a], order[b]);
        std::swap(flags[a], flags[b]);
    };
    if (move == UnitMove::Up) {
        // With units 2 and 3 of five chosen, 2 passes 1, then 3 passes 1: 0, 2, 3, 1, 4. Chosen
        // units already at the top stay.
        for (size_t i = 1; i < order.size(); ++i) {
            if (flags[i] && !flags[i - 1])
                swapAt(i, i - 1);
        }
    } else {
        // The test comes before the decrement, so i runs from the last index down to 1 and an
        // empty list is left alone.
        for (size_t i = order.size(); i-- > 1;) {
            if (flags[i - 1] && !flags[i])
                swapAt(i - 1, i);
        }
    }
    return order;
}

std::vector<int> unitsDroppedBefore(int count, const std::vector<int>& chosen, int before)
{
    const std::vector<char> flags = chosenFlags(count, chosen);
    std::vector<int> order;
    order.reserve(static_cast<size_t>(count));
    const auto addUnchosen = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            if (!flags[static_cast<size_t>(i)])
                order.push_back(i);
        }
    };
    // `before` counts in old indexes, from 0 to count, and may itself be chosen: units 1 and 3 of
    // five dropped before 3 give 0, 2, 1, 3, 4.
    addUnchosen(0, before);
    for (int i = 0; i < count; ++i) {
        if (flags[static_cast<size_t>(i)])
            order.push_back(i);
    }
    addUnchosen(before, count);
    return order;
}

} // namespace tavrel::preview_window
