/*
 * Parses the JSON sound table and fills an AudioManager from it. LoadSoundTable fetches the text
 * and passes it to ReadSoundTable, which has a TableReader turn each part into rows and clips. If
 * the text as a whole is unusable, the call ends before the manager is touched, while a bad single
 * entry is logged and the rest carries on. A successful read replaces the manager's earlier lists
 * and music, even where the new ones are empty.
 */
#include "game/audio/SoundTable.h"

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/audio/AudioManager.h"
#include "game/core/AllEnums.h"

namespace Trickfield {

namespace {

using Clip = std::shared_ptr<const engine::AudioClip>;
using Json = nlohmann::json;

// The member of an object, or null when it is absent (or the value is not an object).
Json Member(const Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    // Json() is null as well, so a caller's one type test covers absent, null and wrongly typed
    // members.
    return found == object.end() ? Json() : *found;
}

std::string Text(const Json& object, const char* key) {
    const Json value = Member(object, key);
    // The type test comes first because get<std::string> throws on a number or null.
    return value.is_string() ? value.get<std::string>() : std::string();
}

// Keeps what the reading steps share: the loader, the log and the opening words of the log lines.
// It holds references, so it must not outlive the resources or the log.
class TableReader {
public:
    TableReader(engine::Resources& resources, engine::Log& log, std::string_view tablePath)
        : resources_(resources),
          log_(log),
          where_("Sound table \"" + std::string(tablePath) + "\"") {}

    // Null means silence, and the callers treat it differently: Rows keeps the entry, Clips drops
    // it.
    Clip LoadClip(const Json& path, const std::string& what) {
        if (!path.is_string()) {
            log_.Warning(where_ + ": " + what + " names no clip; it stays silent.");
            return nullptr;
        }
        auto clip = resources_.Load<engine::AudioClip>(path.get<std::string>(),
                                                       engine::Resources::IfMissing::Warn);
        if (!clip) {
            log_.Warning(where_ + ": the clip of " + what + " did not load; it stays silent.");
        }
        return clip;
    }

    std::vector<AudioFiles> Rows(const Json& sounds) {
        std::vector<AudioFiles> rows;
        if (!sounds.is_array()) {
            log_.Warning(where_ + " has no \"sounds\" list.");
            return rows;
        }
        for (const Json& row : sounds) {
            const std::string typeName = Text(row, "audioType");
            const auto audioType = AudioTypesFromString(typeName);
            // A row whose audioType is missing or not text also ends here, since its empty name
            // matches no sound.
            if (!audioType) {
                log_.Warning(where_ + ": skipped a row with the unknown sound \"" + typeName +
                             "\".");
                continue;
            }
            // The row is kept even when its clip is null. FindRow takes the first match, so such a
            // row still hides a later one for the same sound.
            rows.push_back(
                AudioFiles{Text(row, "name"), *audioType, LoadClip(Member(row, "clip"), typeName)});
        }
        return rows;
    }

    std::vector<Clip> Clips(const Json& paths, const std::string& what) {
        std::vector<Clip> clips;
        if (!paths.is_array()) {
            log_.Warning(where_ + " has no \"" + what + "\" list.");
            return clips;
        }
        for (const Json& path : paths) {
            // Failed clips are left out so that a random pick cannot land on silence: three paths
            // with one failure give a list of two.
            if (Clip clip = LoadClip(path, what)) {
                clips.push_back(std::move(clip));
            }
        }
        return clips;
    }

    const std::string& where() const { return where_; }

private:
    engine::Resources& resources_;
    engine::Log& log_;
    std::string where_;
};

}  // namespace

bool LoadSoundTable(AudioManager& manager, engine::Resources& resources, engine::Log& log,
                    std::string_view tablePath) {
    const auto text = resources.LoadText(tablePath, engine::Resources::IfMissing::Warn);
    if (!text) {
        log.Error(TableReader(resources, log, tablePath).where() +
                  " is missing; the game plays no sound.");
        return false;
    }
    return ReadSoundTable(manager, text->text, resources, log, tablePath);
}

bool ReadSoundTable(AudioManager& manager, std::string_view text, engine::Resources& resources,
                    engine::Log& log, std::string_view tablePath) {
    TableReader reader(resources, log, tablePath);
    // Without exceptions: any text that is not JSON, numbers out of range included, is discarded.
    const Json table = Json::parse(text, nullptr, false);
    // A JSON list such as [] parses well but has no named members, so it is refused too.
    if (table.is_discarded() || !table.is_object()) {
        log.Error(reader.where() + " is not a JSON object; the game plays no sound.");
        return false;
    }
    // From here on the result is true: a missing member costs a warning and leaves an empty list
    // or a null clip.
    manager.allAudioFiles = reader.Rows(Member(table, "sounds"));
    manager.trickCompleteRandomAudios =
        reader.Clips(Member(table, "trickCompleteRandomAudios"), "trickCompleteRandomAudios");
    manager.practiceIdleBGM = reader.LoadClip(Member(table, "practiceIdleBGM"), "practiceIdleBGM");
    manager.performBGM = reader.LoadClip(Member(table, "performBGM"), "performBGM");
    manager.normalBGM = reader.LoadClip(Member(table, "normalBGM"), "normalBGM");
    return true;
}

}  // namespace Trickfield
