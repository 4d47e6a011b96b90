/*
 * Plays tweens in numbered steps, driven by their finish reports. Activate sorts the entries,
 * resets them and selects the group at order 0; SelectGroup finds where that group ends and
 * Execute starts one order. When an entry marked isNext finishes, OnTweenFinished calls Execute
 * again, until the group's last order has passed and the callback is told. The entries must stay
 * sorted by order, since the group searches stop at the first larger number.
 */
#include "game/ui/transition/ScreenTransition.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Trickfield {

ScreenTransition::TweenInfo& ScreenTransition::AddTween(UITweener* tween, int order, bool isNext,
                                                        bool disabledAtStart) {
    auto info = std::make_unique<TweenInfo>();
    info->tween = tween;
    info->order = order;
    info->isNext = isNext;
    info->disabledAtStart = disabledAtStart;
    tweensOnActivate.push_back(std::move(info));
    // The entry lives on the heap, so this reference survives both growth of the vector and the
    // sort in Init.
    return *tweensOnActivate.back();
}

void ScreenTransition::Activate() {
    Init();
}

void ScreenTransition::Init() {
    if (tweensOnActivate.empty()) {
        return;
    }
    // A stable sort keeps entries of equal order in the sequence in which they were added, which
    // is also the sequence Execute starts them in.
    std::stable_sort(tweensOnActivate.begin(), tweensOnActivate.end(),
                     [](const auto& a, const auto& b) { return a->order < b->order; });
    for (auto& info : tweensOnActivate) {
        PrepareEntry(*info);
        info->guid = engine::NewGuid();
    }
    currentOrder = 0;
    // A group must begin at exactly order 0: if the lowest order is 1, this only logs a warning
    // and nothing plays.
    SelectGroup(0);
}

void ScreenTransition::PrepareEntry(TweenInfo& info) {
    UITweener* tween = info.tween.get();
    if (tween == nullptr) {
        return;
    }
    tween->SetEnabled(false);
    tween->SetCurrentValueToStart();
    if (info.disabledAtStart) {
        tween->gameObject().SetActive(false);
    }
}

bool ScreenTransition::SelectGroup(int order) {
    const std::optional<int> last = GetLastOrderInGroup(order);
    if (!last) {
        log().Warning("ScreenTransition on " + gameObject().Path() + ": no tween group starts at " +
                      "order " + std::to_string(order));
        return false;
    }
    // Execute compares against lastOrder, so it has to be set first.
    lastOrder = *last;
    Execute();
    return true;
}

std::size_t ScreenTransition::GroupStart(int order) const {
    std::size_t i = 0;
    while (i < tweensOnActivate.size() && tweensOnActivate[i]->order < order) {
        ++i;
    }
    if (i == tweensOnActivate.size() || tweensOnActivate[i]->order != order) {
        return tweensOnActivate.size();
    }
    return i;
}

std::optional<int> ScreenTransition::GetLastOrderInGroup(int order) {
    std::size_t i = GroupStart(order);
    if (i == tweensOnActivate.size()) {
        return std::nullopt;
    }
    int last = tweensOnActivate[i]->order;
    for (++i; i < tweensOnActivate.size(); ++i) {
        const int next = tweensOnActivate[i]->order;
        // A step of one continues the group, a jump of two or more ends it. With orders 0, 0, 1,
        // 3, 4 the group at 0 ends at 1 and the group at 3 ends at 4.
        if (next != order && next >= last + 2) {
            break;
        }
        last = next;
    }
    return last;
}

void ScreenTransition::Execute() {
    // True once the group has played out: with lastOrder 1, the isNext entry of order 1 finishes
    // while currentOrder is already 2, so the callback gets 1. If no entry of the last order is
    // marked isNext, that report does not come.
    if (lastOrder < currentOrder) {
        if (callback) {
            callback(lastOrder);
        }
        return;
    }
    // Indexed: a listener may change the list while the entries are started.
    for (std::size_t i = 0; i < tweensOnActivate.size(); ++i) {
        TweenInfo& info = *tweensOnActivate[i];
        UITweener* tween = info.tween.get();
        if (info.order != currentOrder || tween == nullptr) {
            continue;
        }
        if (info.disabledAtStart) {
            tween->gameObject().SetActive(true);
        }
        tween->ResetToBeginning();
        tween->Play(true);
        tween->SetEnabled(true);
        // Copied into the listener, so after a new activation the old listener still carries the
        // old id and matches no entry.
        const std::string guid = info.guid;
        // The tween may outlive this transition; a report to a destroyed one goes nowhere.
        tween->SetOnFinished([self = engine::Ref<ScreenTransition>(this), guid] {
            if (ScreenTransition* transition = self.get()) {
                transition->OnTweenFinished(guid);
            }
        });
    }
    // From here on currentOrder names the order to start next, not the one playing. Every finished
    // isNext entry advances it, so two of them in one order would advance twice.
    currentOrder += 1;
}

void ScreenTransition::OnTweenFinished(const std::string& guid) {
    for (auto& info : tweensOnActivate) {
        if (info->guid != guid) {
            continue;
        }
        // Listeners of the entry run before the next order is started.
        info->onFinished.Raise();
        if (info->isNext) {
            Execute();
        }
        return;
    }
    // A report from an earlier activation: its entry no longer exists.
}

void ScreenTransition::Deactivate() {
    for (auto& info : tweensOnActivate) {
        if (UITweener* tween = info->tween.get()) {
            tween->SetEnabled(false);
        }
    }
}

void ScreenTransition::OnTransitionFinished(std::function<void(int)> cb) {
    callback = std::move(cb);
}

void ScreenTransition::IncrementOrder() {
    // After a group ending at 1, currentOrder is 2, the unused separator; adding one reaches the
    // next group at 3. A wider gap would find no group.
    currentOrder += 1;
    SelectGroup(currentOrder);
}

void ScreenTransition::SetCurrentOrder(int order) {
    currentOrder = order;
    SelectGroup(order);
}

void ScreenTransition::InitGroup(int order) {
    const std::optional<int> last = GetLastOrderInGroup(order);
    if (!last) {
        return;
    }
    for (std::size_t i = GroupStart(order);
         i < tweensOnActivate.size() && tweensOnActivate[i]->order <= *last; ++i) {
        PrepareEntry(*tweensOnActivate[i]);
    }
    // currentOrder is left as it was; starting the group still takes SetCurrentOrder.
    lastOrder = *last;
}

void ScreenTransition::FindAllTweens() {
    const std::vector<UITweener*> found = gameObject().GetComponentsInChildren<UITweener>(true);
    if (found.empty()) {
        return;
    }
    tweensOnActivate.clear();
    for (UITweener* tween : found) {
        // These entries are not marked isNext, so they start together and their finishing does not
        // trigger the callback.
        AddTween(tween, 0);
    }
}

}  // namespace Trickfield
