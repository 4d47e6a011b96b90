#pragma once

#include <string_view>

namespace engine {
class Log;
class Resources;
class SceneObject;
}  // namespace engine

namespace Trickfield {

class AudioManager;

// Where the game's sound table lives in the assets.
inline constexpr std::string_view kSoundTablePath = "Audio/sounds";

// Fills the manager's sound table, trick-complete alternatives and three music clips from the
// table file, loading every clip it names. The file is JSON:
//
//   {"sounds": [{"name": "...", "audioType": "Horse_neigh", "clip": "Audio/Effects/Horse_neigh"}],
//    "trickCompleteRandomAudios": ["Audio/Effects/..."],
//    "practiceIdleBGM": "Audio/Music/...", "performBGM": "...", "normalBGM": "..."}
//
// A row naming an unknown sound is skipped and a clip that does not load stays silent; both are
// logged. Returns false, leaving the manager as it was, when the table cannot be read at all.
bool LoadSoundTable(AudioManager& manager, engine::Resources& resources, engine::Log& log,
                    std::string_view tablePath = kSoundTablePath);

// The same from the table's text; `tablePath` only names the table in log lines.
bool ReadSoundTable(AudioManager& manager, std::string_view text, engine::Resources& resources,
                    engine::Log& log, std::string_view tablePath = kSoundTablePath);

}  // namespace Trickfield
