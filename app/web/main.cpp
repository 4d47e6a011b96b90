#include <emscripten/emscripten.h>

#include "app/web/WebGame.h"

extern "C" {
// PageProbe.js
void hs_probe_expose(WebGame* game);
}

namespace {

void RunFrame(void* game) {
    static_cast<WebGame*>(game)->Frame();
}

}  // namespace

// The page's program: the game runs in the browser's animation frames after main returns, and
// lives as long as the page.
int main() {
    auto* game = new WebGame();
    hs_probe_expose(game);
    emscripten_set_main_loop_arg(RunFrame, game, 0, false);
    return 0;
}
