#pragma once

#include <string>

#include "engine/core/Random.h"

namespace engine {

// A random (version 4) GUID as 36 characters of lower-case hex in the 8-4-4-4-12 form,
// e.g. "3f2b8c1e-9d4a-4c6b-8e21-0a7f5d3c9b12".
std::string NewGuid();

// The same from a given generator, for repeatable runs.
std::string NewGuid(Random& random);

}  // namespace engine
