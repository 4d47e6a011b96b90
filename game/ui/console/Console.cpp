/*
 * Collects the engine's log messages and draws them in an ImGui window. While the component is
 * enabled, its subscription feeds HandleLog, which appends to logs; each GUI pass with the window
 * showing filters that list through VisibleLogs and notes in lastDrawn_ what it drew. Update only
 * flips the show flag, by key or long press, and OnGUI acts on it. The window's place is kept in
 * windowRect and given to ImGui every frame, so dragging works by changing that rectangle.
 */
#include "game/ui/console/Console.h"

#include <algorithm>
#include <string>

#include <imgui.h>

#include "engine/core/Log.h"
#include "engine/gui/ImGuiContext.h"
#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "game/ui/console/CallStack.h"

namespace Trickfield {

namespace {

ImVec4 ToImGui(const engine::Color& color) {
    return ImVec4(color.r, color.g, color.b, color.a);
}

void TooltipFor(const engine::GuiContent& content) {
    // IsItemHovered asks about the item drawn last, so this must directly follow its widget. The
    // "%s" keeps a percent sign in the tooltip from being read as a format.
    if (!content.tooltip.empty() && ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s", content.tooltip.c_str());
    }
}

// The width a checkbox takes for its label, box included.
float ToggleWidth(const engine::GuiContent& content) {
    return ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x +
           ImGui::CalcTextSize(content.text.c_str()).x;
}

}  // namespace

const std::map<engine::LogKind, engine::Color> Console::logTypeColors = {
    {engine::LogKind::Assert, engine::Color::White()},
    {engine::LogKind::Error, engine::Color::Red()},
    {engine::LogKind::Exception, engine::Color::Red()},
    {engine::LogKind::Log, engine::Color::White()},
    {engine::LogKind::Warning, engine::Color::Yellow()},
};

engine::Color Console::ColorOf(engine::LogKind type) {
    const auto it = logTypeColors.find(type);
    return it != logTypeColors.end() ? it->second : engine::Color::White();
}

void Console::Awake() {
    const float width = static_cast<float>(input().screenWidth());
    const float height = static_cast<float>(input().screenHeight());
    // A 1000 by 600 screen with the margin of 20 gives a window at (20, 20) measuring 960 by 560.
    windowRect = {margin, margin, width - margin * 2.0f, height - margin * 2.0f};
    // Created now so the GUI frame is already open at the first GUI pass.
    services().Service<engine::ImGuiContext>();
}

void Console::OnEnable() {
    // The handler captures this, so the token is kept for OnDisable to remove it.
    logToken_ = services().log().messageReceived.Add(
        [this](const std::string& message, const std::string& stackTrace, engine::LogKind type) {
            HandleLog(message, stackTrace, type);
        });
}

void Console::OnDisable() {
    services().log().messageReceived.Remove(logToken_);
    logToken_ = 0;
}

void Console::HandleLog(const std::string& message, const std::string& stackTrace,
                        engine::LogKind type) {
    if (!services().application().isDebugBuild()) {
        logs.push_back({message, CurrentCallStack(), type});
        return;
    }
    logs.push_back({message, stackTrace, type});
}

void Console::Clear() {
    logs.clear();
    // These are indices into the list just emptied. The Clear button runs after the list was drawn
    // in the same pass, so they would otherwise point at nothing until the next one.
    lastDrawn_.clear();
}

std::vector<std::size_t> Console::VisibleLogs() const {
    std::vector<std::size_t> visible;
    visible.reserve(logs.size());
    for (std::size_t i = 0; i < logs.size(); ++i) {
        // Compares with the neighbour in the full list, and by message alone: A, A, B, A gives
        // indices 0, 2 and 3.
        if (collapse && i > 0 && logs[i].message == logs[i - 1].message) {
            continue;
        }
        visible.push_back(i);
    }
    return visible;
}

void Console::Update() {
    if (input().GetKeyDown(toggleKey)) {
        show = !show;
    }
    if (longTap && input().touchCount() == 1) {
        UpdateLongPress();
    }
}

// A finger that rests for more than a second toggles the window once; moving or lifting it
// starts the count again.
void Console::UpdateLongPress() {
    // newTouch means a rest is being timed, longPressDetected that this rest has already toggled
    // the window. A touch begun at 10.0 does nothing at 10.9, toggles at 11.1, and then stays
    // quiet however long the finger rests.
    const double now = time().time();
    switch (input().GetTouch(0).phase) {
        case engine::TouchPhase::Began:
            newTouch = true;
            touchTime = now;
            break;
        case engine::TouchPhase::Stationary:
            if (newTouch) {
                if (now - touchTime > longPressSeconds) {
                    newTouch = false;
                    longPressDetected = true;
                    show = !show;
                }
            } else if (!longPressDetected) {
                // Reached when a finger that moved comes to rest without being lifted: the second
                // is counted from here.
                newTouch = true;
                touchTime = now;
            }
            break;
        default:
            newTouch = false;
            longPressDetected = false;
            break;
    }
}

void Console::OnGUI() {
    lastDrawn_.clear();
    if (!show || !services().Service<engine::ImGuiContext>().frameActive()) {
        return;
    }
    DrawWindow();
}

void Console::DrawWindow() {
    ImGui::SetNextWindowPos(ImVec2(windowRect.x, windowRect.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(windowRect.width, windowRect.height), ImGuiCond_Always);
    // "###" keeps the window's identity on the number while it shows the title.
    const std::string name = std::string(windowTitle) + "###" + std::to_string(windowId);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    // ImGui needs End even when Begin returns false, so only the contents depend on the result.
    if (ImGui::Begin(name.c_str(), nullptr, flags)) {
        DrawLogList();
        DrawToolbar();
        DragWindow();
    }
    ImGui::End();
}

void Console::DrawLogList() {
    ImGui::BeginChild("logs", ImVec2(0.0f, -ImGui::GetFrameHeightWithSpacing()), false,
                      ImGuiWindowFlags_HorizontalScrollbar);
    // A position set from outside is handed to the view, which applies it on its next frame.
    const bool scrollSetFromOutside = scrollPosition != appliedScroll_;
    if (scrollSetFromOutside) {
        ImGui::SetScrollX(scrollPosition.x);
        ImGui::SetScrollY(scrollPosition.y);
    }
    for (const std::size_t index : VisibleLogs()) {
        const Log& entry = logs[index];
        std::string text = entry.message;
        if (showStackTrace) {
            text += '\n';
            text += entry.stackTrace;
        }
        ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(ColorOf(entry.type)));
        // Takes the text as it is, so percent signs in a logged message are harmless to the
        // layout.
        ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
        ImGui::PopStyleColor();
        lastDrawn_.push_back(index);
    }
    if (!scrollSetFromOutside) {
        scrollPosition = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    }
    // Makes the two equal, so a difference on the next pass can only come from outside. If 300 is
    // set over 120, this pass requests 300 without reading the view back; the next finds them
    // equal and takes over the position the view really reached.
    appliedScroll_ = scrollPosition;
    ImGui::EndChild();
}

// Clear takes the width the two toggles leave.
void Console::DrawToolbar() {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float togglesWidth = ToggleWidth(collapseLabel) + ToggleWidth(stackTraceLabel);
    // With 900 available, toggles of 220 together and a spacing of 8, Clear gets 900 - 220 - 16 =
    // 664. The floor of 1 matters because ImGui gives zero and negative widths meanings of their
    // own.
    const float clearWidth =
        std::max(ImGui::GetContentRegionAvail().x - togglesWidth - spacing * 2.0f, 1.0f);
    if (ImGui::Button(clearLabel.text.c_str(), ImVec2(clearWidth, 0.0f))) {
        Clear();
    }
    TooltipFor(clearLabel);
    ImGui::SameLine();
    ImGui::Checkbox(collapseLabel.text.c_str(), &collapse);
    TooltipFor(collapseLabel);
    ImGui::SameLine();
    ImGui::Checkbox(stackTraceLabel.text.c_str(), &showStackTrace);
    TooltipFor(stackTraceLabel);
}

// Pressing inside the drag strip and moving the pointer moves the window with it.
void Console::DragWindow() {
    const ImGuiIO& io = ImGui::GetIO();
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) {
        dragging_ = false;
    } else if (dragging_) {
        windowRect.x += io.MouseDelta.x;
        windowRect.y += io.MouseDelta.y;
    }
    // The strip moves with the window and is cut to its size, so the default width of 10000 simply
    // means the full width.
    const engine::GuiRect strip{windowRect.x + titleBarRect.x, windowRect.y + titleBarRect.y,
                                std::min(titleBarRect.width, windowRect.width - titleBarRect.x),
                                std::min(titleBarRect.height, windowRect.height - titleBarRect.y)};
    // True only on the frame of the press, so a pointer that slides into the strip with the button
    // held starts no drag. Coming after the movement above, the press itself moves nothing.
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && ImGui::IsWindowHovered() &&
        strip.Contains(io.MousePos.x, io.MousePos.y)) {
        dragging_ = true;
    }
}

}  // namespace Trickfield
