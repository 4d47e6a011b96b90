// The interface theme of any content: read with warnings, never a crash; every size it gives is
// a size.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "fuzz/FuzzFolder.h"
#include "game/ui/theme/UiTheme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path assets = FuzzFolder() / "assets";
    std::filesystem::create_directories(assets / "UI");
    WriteFuzzFile(assets / "UI" / "Theme.json",
                  std::string_view(reinterpret_cast<const char*>(data), size));
    engine::EngineConfig config;
    config.assetsFolder = assets;
    config.dataFolder = FuzzFolder() / "data";
    config.echoLog = false;
    // A fresh engine each time: resources it has read once it keeps.
    engine::Engine engine(config, std::make_unique<engine::HeadlessPlatform>());
    const Trickfield::UiTheme theme(engine.services());
    for (const char* role : {"body", "title", "button"}) {
        const float textSize = theme.Text(role).size;
        FUZZ_CHECK(std::isfinite(textSize) && textSize >= 0.0f);
        const float radius = theme.Box(role).radius;
        FUZZ_CHECK(std::isfinite(radius) && radius >= 0.0f);
    }
    return 0;
}
