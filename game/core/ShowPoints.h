#pragma once

namespace Trickfield {

// Adds show points to a total. The sum is held at the limits of the 32-bit range instead of
// wrapping round, so a player at the top keeps the top; every addition to the points goes
// through here.
int AddShowPoints(int total, int earned);

}  // namespace Trickfield
