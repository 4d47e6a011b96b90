#pragma once

#include <vector>

namespace engine {

// What the page's state means for the game, as a phone's app would be told: a hidden page (the
// player switched apps, took a call, locked the screen) is paused and has lost focus; a phone
// turned on its side only loses focus (the game stands still behind the page's notice). Focus
// goes before the pause and comes back after it.
class PageLifecycle {
public:
    struct Change {
        enum class Kind { Focus, Pause };
        Kind kind;
        bool value;
        bool operator==(const Change&) const = default;
    };

    // The changes to tell the game, in order, since the state it was last told of (at first: in
    // focus and running).
    std::vector<Change> Update(bool hidden, bool rotated);

    bool focused() const { return focused_; }
    bool paused() const { return paused_; }

private:
    bool focused_ = true;
    bool paused_ = false;
};

}  // namespace engine
