#pragma once

#include <memory>

namespace engine {

// A reference to a scene object or component that reads as empty once its target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(T* target)  // NOLINT: converting from a plain pointer is the point
        : target_(target), alive_(target != nullptr ? target->lifeToken() : nullptr) {}

    T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* target_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
