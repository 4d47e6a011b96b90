#pragma once

namespace Trickfield {

// Hands out members and takes them back for reuse.
template <typename T>
class IPool {
public:
    virtual ~IPool() = default;

    // A member to use; null when none could be made.
    virtual T* GetObject() = 0;
    virtual void ReleaseObject(T& pooledObject) = 0;
    virtual void ReleaseAllObjects() = 0;
};

}  // namespace Trickfield
