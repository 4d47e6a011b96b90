#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// The event of a widget (a click, a changed value). It keeps two kinds of listener apart: those
// the scene builder wires up as part of the screen's layout ("authored"), and those game code adds
// while it runs. Code can clear its own listeners without unwiring the screen.
template <typename... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;

    // A listener that belongs to the screen's layout; RemoveAllListeners leaves it in place.
    EventToken AddAuthored(Handler handler) {
        ++authoredCount_;
        return authored_.Add(std::move(handler));
    }

    EventToken AddListener(Handler handler) {
        const EventToken token = listeners_.Add(std::move(handler));
        liveTokens_.push_back(token);
        return token;
    }

    // Removes one listener added with AddListener; unknown tokens are ignored.
    void RemoveListener(EventToken token) {
        const auto found = std::find(liveTokens_.begin(), liveTokens_.end(), token);
        if (found != liveTokens_.end()) {
            liveTokens_.erase(found);
            listeners_.Remove(token);
        }
    }

    // Removes every listener added with AddListener.
    void RemoveAllListeners() {
        listeners_.RemoveAll();
        liveTokens_.clear();
    }

    // Authored listeners run first, then the code-added ones, each in the order they were added.
    void Invoke(Args... args) {
        authored_.Raise(args...);
        listeners_.Raise(args...);
    }

    std::size_t authoredCount() const { return authoredCount_; }
    std::size_t listenerCount() const { return liveTokens_.size(); }

private:
    Event<Args...> authored_;
    Event<Args...> listeners_;
    std::size_t authoredCount_ = 0;
    std::vector<EventToken> liveTokens_;
};

}  // namespace engine
