/*
 * Compares the page's flags with the state last reported and returns just the differences; a
 * hidden page that comes back still rotated yields only Pause false, and focus returns once it is
 * upright.
 */
#include "engine/platform/web/PageLifecycle.h"

namespace engine {

std::vector<PageLifecycle::Change> PageLifecycle::Update(bool hidden, bool rotated) {
    const bool paused = hidden;
    const bool focused = !hidden && !rotated;
    std::vector<Change> changes;
    if (!focused && focused_) {
        focused_ = false;
        changes.push_back({Change::Kind::Focus, false});
    }
    if (paused != paused_) {
        paused_ = paused;
        changes.push_back({Change::Kind::Pause, paused});
    }
    if (focused && !focused_) {
        focused_ = true;
        changes.push_back({Change::Kind::Focus, true});
    }
    return changes;
}

}  // namespace engine
