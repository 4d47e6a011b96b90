#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

// The yardstick for the game's start: a page that only clears a WebGL 2 canvas, built with the
// same toolchain and options. It marks its first frame the way the game's page does.

namespace {

struct Page {
    bool marked = false;
};

void Frame(void* data) {
    auto& page = *static_cast<Page*>(data);
    glClearColor(0.125f, 0.16f, 0.22f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!page.marked) {
        page.marked = true;
        EM_ASM({
            performance.mark('hoofstride-first-frame');
            document.documentElement.classList.add('hs-running');
        });
    }
}

}  // namespace

int main() {
    double width = 0.0;
    double height = 0.0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    const double ratio = emscripten_get_device_pixel_ratio();
    emscripten_set_canvas_element_size("#canvas", static_cast<int>(width * ratio),
                                       static_cast<int>(height * ratio));
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context("#canvas", &attributes);
    emscripten_webgl_make_context_current(context);
    emscripten_set_main_loop_arg(Frame, new Page(), 0, false);
    return 0;
}
