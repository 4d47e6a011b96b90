/*
 * Turns analytics calls into lines of text and passes the calls down a chain. Each event method
 * first hands a line to say_, then forwards the same arguments to next_ when there is one; with a
 * null next_ the line is all that remains. say_ is called unchecked, so it must hold a callable.
 */
#include "app/script/TranscriptAnalytics.h"

#include "app/script/Transcript.h"

namespace sim {

TranscriptAnalytics::TranscriptAnalytics(Say say, std::unique_ptr<Trickfield::AnalyticsSdk> next)
    : say_(std::move(say)), next_(std::move(next)) {}

void TranscriptAnalytics::SetContext() {
    say_("analytics context");
    if (next_) {
        next_->SetContext();
    }
}

void TranscriptAnalytics::CollectLifecycleData() {
    say_("analytics lifecycle start");
    if (next_) {
        next_->CollectLifecycleData();
    }
}

void TranscriptAnalytics::PauseCollectingLifecycleData() {
    say_("analytics lifecycle pause");
    if (next_) {
        next_->PauseCollectingLifecycleData();
    }
}

void TranscriptAnalytics::TrackState(std::string_view state,
                                     const Trickfield::ContextData& contextData) {
    say_("analytics state " + std::string(state) + Describe(contextData));
    if (next_) {
        next_->TrackState(state, contextData);
    }
}

void TranscriptAnalytics::TrackAction(std::string_view action,
                                      const Trickfield::ContextData& contextData) {
    say_("analytics action " + std::string(action) + Describe(contextData));
    if (next_) {
        next_->TrackAction(action, contextData);
    }
}

// A map with level = 3 gives {level: "3"} after a space, which lets callers append it straight to
// the event name. Quote marks where a value ends even if it holds commas, quotes or line breaks.
std::string TranscriptAnalytics::Describe(const Trickfield::ContextData& contextData) {
    if (contextData.empty()) {
        return {};
    }
    std::string text = " {";
    bool first = true;
    for (const auto& [key, value] : contextData) {
        text += (first ? "" : ", ") + key + ": " + Transcript::Quote(value);
        first = false;
    }
    return text + "}";
}

}  // namespace sim
