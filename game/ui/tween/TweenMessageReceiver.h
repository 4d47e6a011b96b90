#pragma once

#include <string_view>

namespace Trickfield {

class UITweener;

// A component that a tween can call by name when it finishes (the tween's `eventReceiver` and
// `callWhenFinished`). It answers whether it has an operation of that name and ran it.
class TweenMessageReceiver {
public:
    virtual ~TweenMessageReceiver() = default;
    virtual bool CallTweenOperation(std::string_view operation, UITweener& tween) = 0;
};

}  // namespace Trickfield
