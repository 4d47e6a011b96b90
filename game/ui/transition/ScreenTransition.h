#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/transition/ITransition.h"
#include "game/ui/tween/UITweener.h"

namespace Trickfield {

// Plays a list of tweens as numbered steps ("orders"). The entries of one order start together;
// an entry marked `isNext` starts the following order when its tween finishes. Consecutive orders
// form a group; groups are separated by one unused order number. When a group has played out, the
// callback is told the group's last order, and the next group waits for IncrementOrder().
class ScreenTransition : public engine::Component, public ITransition {
public:
    struct TweenInfo {
        std::string guid;  // new on every activation, so stale finish reports are recognised
        engine::Ref<UITweener> tween;
        int order = 0;
        bool isNext = false;
        bool disabledAtStart = false;  // the tween's object stays hidden until its order starts
        engine::Event<> onFinished;
    };

    // Authored by the scene builder; entries are owned here because their events cannot move.
    std::vector<std::unique_ptr<TweenInfo>> tweensOnActivate;

    // Adds an entry; a convenience for scene builders.
    TweenInfo& AddTween(UITweener* tween, int order, bool isNext = false,
                        bool disabledAtStart = false);

    void Activate() override;
    void Deactivate() override;
    void OnTransitionFinished(std::function<void(int)> callback) override;

    // Starts the group after the one that just ended.
    void IncrementOrder();
    int CurrentOrder() const { return currentOrder; }
    // Starts the group that begins at `order`.
    void SetCurrentOrder(int order);
    // Puts the group that begins at `order` back to its start without playing it.
    void InitGroup(int order);
    // Replaces the entries with one per tween found on this object and below (hidden ones too),
    // all at order 0; keeps the list when there are none.
    void FindAllTweens();

    // The last order of the group being played.
    int LastOrder() const { return lastOrder; }

private:
    void Init();
    void Execute();
    void OnTweenFinished(const std::string& guid);
    // The last order of the group that begins at `order`; none when no entry has that order.
    std::optional<int> GetLastOrderInGroup(int order);
    // Index of the first entry of the group at `order`, or the entry count when there is none.
    std::size_t GroupStart(int order) const;
    // Stops the entry's tween, puts its value back to the start and hides it if it should be.
    static void PrepareEntry(TweenInfo& info);
    // Looks up the group at `order` and plays it; false (with a warning) when there is none.
    bool SelectGroup(int order);

    int currentOrder = 0;
    int lastOrder = -1;
    std::function<void(int)> callback;
};

}  // namespace Trickfield
