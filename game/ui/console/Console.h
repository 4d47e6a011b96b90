#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/gui/GuiContent.h"
#include "engine/gui/GuiRect.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"

namespace Trickfield {

// An on-screen window listing every message the engine logs, for looking inside a running build.
// A key (and, if wanted, a one-finger long press) shows and hides it; it can fold repeats, show
// stack traces and be cleared.
class Console : public engine::Component {
public:
    // One logged message.
    struct Log {
        std::string message;
        std::string stackTrace;
        engine::LogKind type = engine::LogKind::Log;
    };

    // Id of the window in the immediate-mode GUI and the title it shows.
    static constexpr int windowId = 123456;
    static constexpr const char* windowTitle = "Console";
    static constexpr float margin = 20.0f;
    // How long one finger must rest on the screen before it toggles the window, in seconds.
    static constexpr double longPressSeconds = 1.0;

    static const std::map<engine::LogKind, engine::Color> logTypeColors;

    int toggleKey = engine::KeyCode::BackQuote;
    bool longTap = false;

    glm::vec2 scrollPosition{0.0f};
    bool show = false;
    bool collapse = false;
    bool showStackTrace = false;
    // Placed with a margin on every side once the screen size is known (on Awake).
    engine::GuiRect windowRect;
    // The strip, in window coordinates, by which the window is dragged.
    engine::GuiRect titleBarRect{0.0f, 0.0f, 10000.0f, 20.0f};
    engine::GuiContent clearLabel{"Clear", "Clear the contents of the console."};
    engine::GuiContent collapseLabel{"Collapse", "Hide repeated messages."};
    engine::GuiContent stackTraceLabel{"StackTrace", "Show Stacktrace for each log."};

    // Records one message; outside debug builds the stack trace is taken here, at the moment of
    // logging, in place of the one handed in.
    void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogKind type);
    // Empties the list (the Clear button).
    void Clear();

    const std::vector<Log>& Logs() const { return logs; }
    // Indices into Logs() of the messages a draw shows now: with collapse on, a message equal to
    // the one just before it is left out.
    std::vector<std::size_t> VisibleLogs() const;
    // What the most recent GUI pass drew (indices into Logs()); empty while the window is hidden.
    const std::vector<std::size_t>& LastDrawn() const { return lastDrawn_; }

    static engine::Color ColorOf(engine::LogKind type);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGUI() override;

private:
    void UpdateLongPress();
    void DrawWindow();
    void DrawLogList();
    void DrawToolbar();
    void DragWindow();

    bool newTouch = false;
    bool longPressDetected = false;
    double touchTime = 0.0;
    std::vector<Log> logs;

    engine::EventToken logToken_ = 0;
    std::vector<std::size_t> lastDrawn_;
    glm::vec2 appliedScroll_{0.0f};
    bool dragging_ = false;
};

}  // namespace Trickfield
