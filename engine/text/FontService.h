#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/text/Font.h"

namespace engine {

class Services;

// The font every label of this run lays out and draws with: services().Service<FontService>().
// It starts with the fixed-pitch font, which keeps headless runs exact; anything that shows
// pictures (the simulator's render mode, the desktop game, the browser) calls UseTrueType()
// once at start, before building its scenes.
//
// The TrueType font is Quicksand, copied by the build from Debian's fonts-quicksand into the
// bundle folder (Paths::BundleFolder(), or EngineConfig::bundleFolder) as
// "Fonts/Quicksand-Regular.ttf"; it is not kept in git. Resources finds it there.
class FontService {
public:
    static constexpr std::string_view kTrueTypeFontPath = "Fonts/Quicksand-Regular";

    explicit FontService(Services& services);

    const Font& current() const { return *current_; }
    const std::shared_ptr<const Font>& shared() const { return current_; }
    // Changes whenever the font does, so layouts made with the old one are made again.
    unsigned version() const { return version_; }

    // Switches to the TrueType font at a resource path (loaded once per run). Without it the
    // current font stays, one error goes to the log and the answer is false.
    bool UseTrueType(std::string_view path = kTrueTypeFontPath);
    void UseFixedPitch();
    // Any font; none means the fixed-pitch one.
    void Use(std::shared_ptr<const Font> font);

private:
    Resources& resources_;
    Log& log_;
    std::shared_ptr<const Font> fixedPitch_;
    std::shared_ptr<const Font> current_;
    unsigned version_ = 1;
};

}  // namespace engine
