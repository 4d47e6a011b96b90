#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription so it can be removed later; 0 is never handed out.
using EventToken = std::uint64_t;

// A multicast callback list. Raising walks the handlers that were subscribed when the raise
// began, so a handler may add or remove handlers (itself included) while it runs: a handler added
// during a raise is first called by the next raise, and one removed during a raise is still
// called by that raise if it had not been reached yet, exactly as a snapshot would behave.
// Raising allocates nothing.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Add(Handler handler) {
        auto entry = std::make_unique<Entry>();
        entry->token = ++lastToken_;
        entry->handler = std::move(handler);
        entries_.push_back(std::move(entry));
        return lastToken_;
    }

    // Removes the subscription; unknown or already removed tokens are ignored.
    void Remove(EventToken token) {
        for (auto& entry : entries_) {
            if (entry->token == token && entry->removedAt == 0) {
                entry->removedAt = ++generation_;
                break;
            }
        }
        Compact();
    }

    void RemoveAll() {
        for (auto& entry : entries_) {
            if (entry->removedAt == 0) {
                entry->removedAt = ++generation_;
            }
        }
        Compact();
    }

    bool HasSubscribers() const {
        for (const auto& entry : entries_) {
            if (entry->removedAt == 0) {
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) {
        const std::size_t count = entries_.size();
        const std::uint64_t startedAt = generation_;
        ++raising_;
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = *entries_[i];
            if (entry.removedAt == 0 || entry.removedAt > startedAt) {
                entry.handler(args...);
            }
        }
        --raising_;
        Compact();
    }

private:
    struct Entry {
        EventToken token = 0;
        std::uint64_t removedAt = 0;  // generation at which it was removed; 0 while subscribed
        Handler handler;
    };

    // Entries are only erased while no raise is walking the list.
    void Compact() {
        if (raising_ > 0) {
            return;
        }
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removedAt != 0; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    EventToken lastToken_ = 0;
    std::uint64_t generation_ = 0;
    int raising_ = 0;
};

}  // namespace engine
