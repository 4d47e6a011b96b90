#pragma once

namespace Trickfield {

// Something that wants to hear about a watched key going down (the screen and popup factories).
class IInputObserver {
public:
    virtual ~IInputObserver() = default;
    virtual void Notify(int keyCode) = 0;
};

}  // namespace Trickfield
