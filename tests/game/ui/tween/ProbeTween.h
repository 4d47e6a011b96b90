#pragma once

#include <string_view>
#include <vector>

#include "game/ui/tween/UITweener.h"

// A tween that records what it is asked to apply, so tests read the eased factors directly.
struct ProbeTween : Trickfield::UITweener {
    static constexpr std::string_view kClassName = "ProbeTween";

    struct Applied {
        float factor;
        bool isFinished;
    };
    std::vector<Applied> applied;
    bool startValueSet = false;

    void OnUpdate(float factor, bool isFinished) override {
        applied.push_back({factor, isFinished});
    }
    void SetCurrentValueToStart() override { startValueSet = true; }

    float last() const { return applied.empty() ? -1.0f : applied.back().factor; }
    bool finishedLast() const { return !applied.empty() && applied.back().isFinished; }
};
