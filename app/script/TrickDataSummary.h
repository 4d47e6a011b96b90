#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Trick.h"

namespace sim {

// Sums up each saved trick list in one line by what changed since the one before, because the
// full list (some kilobytes of JSON) says little to a reader: "Stand Up progress 2.5/5.0, ready".
class TrickDataSummary {
public:
    // The list the game started with, as stored; nothing when none is stored or it is unusable.
    explicit TrickDataSummary(std::optional<std::string_view> stored = std::nullopt);

    // Without a stored list to compare with: the game's list as it started (a first run's
    // catalogue). Ignored once there is one.
    void StartFrom(const std::vector<Trickfield::Trick>& tricks);
    bool hasList() const { return last_.has_value(); }

    // What the newly stored text changes, and it becomes the list to compare the next one with.
    // Without a usable list before: a count of the tricks. A text the game cannot read back is
    // given in full with the reason, since that is exactly what a reader needs to see.
    std::string Next(std::string_view stored);

    // "2.5", "5.0": the shortest text that reads back to the same number, with at least one
    // decimal so it reads as seconds rather than a count.
    static std::string Seconds(float value);

private:
    static std::string Changes(const Trickfield::Trick& before, const Trickfield::Trick& after);
    static std::string Count(const std::vector<Trickfield::Trick>& tricks);

    std::optional<std::vector<Trickfield::Trick>> last_;
};

}  // namespace sim
