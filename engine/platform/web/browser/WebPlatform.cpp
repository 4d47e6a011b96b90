/*
 * Connects the browser page to the engine's frame loop. Browser callbacks get the platform object
 * back from their user data and pass touches, mouse, keys and motion on to the input state, which
 * PollInput copies into the frame's snapshot. A resize or a settings change only raises a flag,
 * handled once by PumpEvents or EndFrame. Hiding the page is acted on inside its callback.
 * PumpEvents has to run before PollInput for back presses and a new canvas size to show in the
 * same frame, and its first call is what ties the engine to the page.
 */
#include "engine/platform/web/browser/WebPlatform.h"

#include <emscripten/html5.h>

#include <utility>

#include "engine/platform/Vibration.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"

extern "C" {
// WebPage.js
int hs_page_is_touch_screen();
void hs_page_canvas_origin(const char* canvas, float* left, float* top);
void hs_page_set_rotated(int rotated);
int hs_page_take_back_presses();
void hs_page_safe_area(float* insets);
void hs_page_vibrate(int milliseconds);
}

namespace engine {

namespace {

// The cap the engine applies anyway; a page coming back after minutes must not see one huge
// frame here either.
constexpr double kLongestFrame = 0.25;

// The pointer is the `this` which the constructor gives with each callback, so it holds only while
// the listeners are registered.
WebPlatform& Of(void* userData) {
    return *static_cast<WebPlatform*>(userData);
}

// The event lists the fingers still down as well as those it is about, so only changed ones go on:
// with two fingers down and one moving, one call is made. Target coordinates already count from
// the canvas, where these callbacks are registered.
EM_BOOL OnTouchEvent(int eventType, const EmscriptenTouchEvent* event, void* userData) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (touch.isChanged) {
            Of(userData).OnTouch(
                eventType, touch.identifier,
                {static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)});
        }
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events made from the touch
}

// Only the main button presses and releases. Moves skip that test, since no button caused them and
// their button field says nothing. Positions here are relative to the window; OnMouse makes them
// relative to the canvas.
EM_BOOL OnMouseEvent(int eventType, const EmscriptenMouseEvent* event, void* userData) {
    if (event->button != 0 && eventType != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return EM_FALSE;
    }
    Of(userData).OnMouse(eventType,
                         {static_cast<float>(event->clientX), static_cast<float>(event->clientY)});
    return eventType == EMSCRIPTEN_EVENT_MOUSEDOWN;  // no text selection by dragging
}

EM_BOOL OnKeyEvent(int eventType, const EmscriptenKeyboardEvent* event, void* userData) {
    if (event->ctrlKey || event->metaKey || event->altKey) {
        return EM_FALSE;  // the browser's own shortcuts
    }
    const int keyCode = WebInput::KeyCodeOf(event->key, event->code);
    const bool used = Of(userData).OnKey(eventType == EMSCRIPTEN_EVENT_KEYDOWN, keyCode);
    return used ? EM_TRUE : EM_FALSE;  // arrows and Space must not scroll the page
}

EM_BOOL OnMotionEvent(int, const EmscriptenDeviceMotionEvent* event, void* userData) {
    Of(userData).OnMotion({event->accelerationIncludingGravityX,
                           event->accelerationIncludingGravityY,
                           event->accelerationIncludingGravityZ});
    return EM_FALSE;
}

EM_BOOL OnVisibilityEvent(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    Of(userData).OnVisibility(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnResizeEvent(int, const EmscriptenUiEvent*, void* userData) {
    Of(userData).OnResize();
    return EM_FALSE;
}

EM_BOOL OnBlurEvent(int, const EmscriptenFocusEvent*, void* userData) {
    Of(userData).OnBlur();
    return EM_FALSE;
}

// Makes the WebGL 2 context and makes it current, or returns 0. Valid handles are positive, so 0
// is free to mean that there is no context, which is what hasGraphics and the destructor test for.
std::intptr_t CreateContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;  // phones pay for every pixel three times over already
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    // The page may have made the canvas's context already, with these same attributes (see
    // app/web/site/index.html); asking again gives that one.
    // The renderer needs nothing beyond WebGL 2 itself; turning every extension on is a good
    // part of making the context.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(WebPlatform::kCanvas, &attributes);
    if (context <= 0 ||
        emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        return 0;
    }
    return static_cast<std::intptr_t>(context);
}

}  // namespace

WebPlatform::WebPlatform(std::unique_ptr<WebStorage> storage) : storage_(std::move(storage)) {
    // Sized first, so the drawing buffer is made once, at the size it keeps.
    FitCanvas();
    context_ = CreateContext();
    const char* canvas = kCanvas;
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouchEvent);
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouseEvent);
    // Moves and the release are followed outside the canvas too, so a drag always ends.
    emscripten_set_mousemove_callback(window, this, EM_TRUE, OnMouseEvent);
    emscripten_set_mouseup_callback(window, this, EM_TRUE, OnMouseEvent);
    emscripten_set_keydown_callback(window, this, EM_TRUE, OnKeyEvent);
    emscripten_set_keyup_callback(window, this, EM_TRUE, OnKeyEvent);
    emscripten_set_devicemotion_callback(this, EM_TRUE, OnMotionEvent);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibilityEvent);
    emscripten_set_resize_callback(window, this, EM_TRUE, OnResizeEvent);
    emscripten_set_blur_callback(window, this, EM_TRUE, OnBlurEvent);

    // The visibility callback reports changes only, so a page opened in a background tab has to be
    // asked for its state once. Attach passes the answer to the engine.
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) {
        hidden_ = visibility.hidden != 0;
    }
    // The first FrameTime measures from here.
    lastFrame_ = emscripten_get_now();
}

// The listeners go first, because they hold a pointer to this object. The settings subscription
// captures `this` too, so the engine must still be alive here if it was ever attached.
WebPlatform::~WebPlatform() {
    emscripten_html5_remove_all_event_listeners();
    if (engine_ != nullptr) {
        engine_->settings().keyChanged.Remove(storeToken_);
    }
    if (context_ != 0) {
        emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
    }
}

// Runs once, from the first PumpEvents, as the constructor has no engine. The closing
// ApplyAppState delivers whatever hidden or rotated state was gathered before there was an engine
// to tell.
void WebPlatform::Attach(Engine& engine) {
    engine_ = &engine;
    engine.Service<Vibration>().SetMotor([](int milliseconds) { hs_page_vibrate(milliseconds); });
    storeToken_ =
        engine.settings().keyChanged.Add([this](const std::string&) { storeChanged_ = true; });
    ApplyAppState();
}

void WebPlatform::PumpEvents(Engine& engine) {
    if (engine_ == nullptr) {
        Attach(engine);
    }
    // Back only sets the Escape bit for the next poll, so several presses taken in one frame reach
    // the game as one.
    for (int presses = hs_page_take_back_presses(); presses > 0; --presses) {
        input_.Back();
    }
    // However many resize events came since the last frame, the canvas is fitted once. The rotated
    // state may have changed with it, so the engine is told afterwards.
    if (resized_) {
        resized_ = false;
        FitCanvas();
        ApplyAppState();
    }
}

void WebPlatform::PollInput(InputSnapshot& snapshot) {
    input_.Poll(snapshot);
    snapshot.safeArea = safeArea_;
}

// Seconds since the previous call, kept above 0 and at most kLongestFrame. A gap of 16 ms gives
// 0.016, and one of 3000 ms gives 0.25.
double WebPlatform::FrameTime() {
    const double now = emscripten_get_now();
    const double seconds = (now - lastFrame_) / 1000.0;
    // Moved on before the limit is applied, so time cut from a long gap is dropped and not carried
    // into later frames.
    lastFrame_ = now;
    // Written as a negated test so that NaN is caught along with zero and negative steps; each of
    // them counts as a 60th of a second.
    if (!(seconds > 0.0)) {
        return 1.0 / 60.0;
    }
    return seconds < kLongestFrame ? seconds : kLongestFrame;
}

void WebPlatform::EndFrame() {
    // The engine has just written any changed settings to the data folder.
    if (storeChanged_) {
        storeChanged_ = false;
        storage_->Persist();
    }
}

void WebPlatform::OnTouch(int eventType, long identifier, glm::vec2 css) {
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            input_.TouchStart(identifier, css);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            input_.TouchMove(identifier, css);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            input_.TouchEnd(identifier, css);
            break;
        default:
            // Of the touch events registered, only touchcancel is left for this case. A cancel
            // needs no position.
            input_.TouchCancel(identifier);
            break;
    }
}

// Subtracts the canvas corner that FitCanvas stored: with the corner at (10, 20), a click at (110,
// 70) lands on (100, 50).
void WebPlatform::OnMouse(int eventType, glm::vec2 client) {
    const glm::vec2 css = client - canvasOrigin_;
    switch (eventType) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            input_.MouseDown(css);
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            input_.MouseUp(css);
            break;
        default:
            input_.MouseMove(css);
            break;
    }
}

// The result decides whether the browser's default action is suppressed. A release counts as used
// for every known key code, a press when WebInput tracks the key.
bool WebPlatform::OnKey(bool down, int keyCode) {
    if (!down) {
        input_.KeyUp(keyCode);
        return keyCode != KeyCode::None;
    }
    return input_.KeyDown(keyCode);
}

void WebPlatform::OnMotion(glm::dvec3 acceleration) {
    input_.Motion(acceleration);
}

// Applied at once and not left to PumpEvents, which a hidden page may not reach. Fingers and keys
// are let go before the engine hears of the pause.
void WebPlatform::OnVisibility(bool hidden) {
    hidden_ = hidden;
    if (hidden) {
        input_.ReleaseAll();
    }
    ApplyAppState();
}

void WebPlatform::FitCanvas() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    // Read before the early return below, so mouse positions stay right even when the canvas keeps
    // its size.
    hs_page_canvas_origin(kCanvas, &canvasOrigin_.x, &canvasOrigin_.y);
    const bool touchScreen = hs_page_is_touch_screen() != 0;
    // A phone on its side: the page shows its notice, and the game keeps its portrait canvas.
    rotated_ = touchScreen && cssWidth > cssHeight;
    hs_page_set_rotated(rotated_ ? 1 : 0);
    // A game opened on a phone already on its side has no size to keep yet, so it is sized anyway;
    // pixelSize is 0 only before the first SetViewport.
    if (rotated_ && input_.pixelSize().x > 0) {
        return;
    }
    ReadSafeArea();
    // A canvas of 360 by 640 CSS pixels at ratio 3 gives 1080 by 1920 pixels here.
    const glm::ivec2 pixels =
        input_.SetViewport({static_cast<float>(cssWidth), static_cast<float>(cssHeight),
                            static_cast<float>(emscripten_get_device_pixel_ratio()), touchScreen});
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    // Setting even the same size starts the drawing buffer again.
    if (width != pixels.x || height != pixels.y) {
        emscripten_set_canvas_element_size(kCanvas, pixels.x, pixels.y);
    }
}

// The page gives the insets in CSS pixels, while the snapshot wants canvas pixels: 44 at ratio 3
// becomes 132.
void WebPlatform::ReadSafeArea() {
    float css[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    hs_page_safe_area(css);
    const float ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    safeArea_ = {css[0] * ratio, css[1] * ratio, css[2] * ratio, css[3] * ratio};
}

// Hands the hidden and rotated flags to the lifecycle and carries out the focus and pause changes
// it returns, in their order. Without an engine it returns before the lifecycle is updated, so no
// change is used up with nobody to receive it.
void WebPlatform::ApplyAppState() {
    if (engine_ == nullptr) {
        return;
    }
    for (const PageLifecycle::Change& change : lifecycle_.Update(hidden_, rotated_)) {
        if (change.kind == PageLifecycle::Change::Kind::Focus) {
            engine_->SetFocused(change.value);
            continue;
        }
        engine_->SetPaused(change.value);  // pausing writes the settings first
        if (change.value) {
            storage_->Persist();
            storage_->PersistQueue();  // with the pause's own event in it
        }
    }
}

}  // namespace engine
