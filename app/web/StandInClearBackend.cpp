/*
 * Paints a frame using clears alone: the whole screen goes black first, then each view that asks
 * for it fills its own rectangle, later views over earlier ones.
 */
#include "app/web/StandInClearBackend.h"

#include <GLES3/gl3.h>

#include <cmath>

namespace {

// Rounds to the nearest pixel, where a plain cast would turn 99.9 into 99.
GLint Pixel(float value) {
    return static_cast<GLint>(std::lround(value));
}

}  // namespace

void StandInClearBackend::Submit(const engine::DrawList& list) {
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, list.screenSize.x, list.screenSize.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // glClear ignores the viewport, so the scissor is what confines each clear to its view.
    glEnable(GL_SCISSOR_TEST);
    for (const engine::DrawView& view : list.views) {
        if (!view.clear) {
            continue;
        }
        const GLint x = Pixel(view.viewport.min.x);
        const GLint y = Pixel(view.viewport.min.y);
        const GLint width = Pixel(view.viewport.size().x);
        const GLint height = Pixel(view.viewport.size().y);
        glViewport(x, y, width, height);
        glScissor(x, y, width, height);
        glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    submitted_ = true;
}
