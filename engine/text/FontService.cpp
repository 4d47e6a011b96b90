/*
 * Both named switches end in Use(), which alone replaces the current font and raises the version,
 * so a failed load changes neither.
 */
#include "engine/text/FontService.h"

#include <string>
#include <utility>

#include "engine/services/Services.h"
#include "engine/text/FixedPitchFont.h"
#include "engine/text/TrueTypeFontLoader.h"

namespace engine {

// current_ copies fixedPitch_, so fixedPitch_ must stay declared first in the class.
FontService::FontService(Services& services)
    : resources_(services.resources()),
      log_(services.log()),
      fixedPitch_(std::make_shared<FixedPitchFont>()),
      current_(fixedPitch_) {}

bool FontService::UseTrueType(std::string_view path) {
    std::shared_ptr<const Font> font =
        resources_.Load<TrueTypeFont>(path, Resources::IfMissing::Warn);
    if (font == nullptr) {
        log_.Error("The font \"" + std::string(path) +
                   "\" could not be loaded (scripts/setup.sh installs it); text keeps the " +
                   std::string(current_->name()) + " font.");
        return false;
    }
    Use(std::move(font));
    return true;
}

void FontService::UseFixedPitch() {
    Use(fixedPitch_);
}

void FontService::Use(std::shared_ptr<const Font> font) {
    if (font == nullptr) {
        font = fixedPitch_;
    }
    // Compares pointers, not contents: UseFixedPitch() on a new service leaves the version at 1,
    // and a different font then makes it 2.
    if (font != current_) {
        current_ = std::move(font);
        ++version_;
    }
}

}  // namespace engine
