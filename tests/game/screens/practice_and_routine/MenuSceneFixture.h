#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/resources/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "game/core/ConstantStorage.h"
#include "harness/MenuScene.h"

namespace Trickfield::testing {

// The menu scene without the settings screen and with no first screen: each test shows the
// screens it exercises. With the tutorial flag stored, the home screen's activation goes straight
// to its initial set-up.
class MenuSceneFixture : public MenuScene {
protected:
    void SetUp() override {
        services().settings().SetInt(ConstantStorage::homeTutorial, 1);
        BuildMenuScene({.settingsScreen = false, .homeFirst = false});
        Frames(1);
        GameManager* manager = GameManager::GetInstance();
        ASSERT_NE(manager, nullptr);
        manager_ = manager;
        ASSERT_EQ(manager_->availableTricks.trick.size(), 11u);
        GiveThumbnails();
    }

    // Named stand-ins for the thumbnails, so tests can tell which picture a row or card shows.
    void GiveThumbnails() {
        manager_->allTrickThumbnails.clear();
        manager_->allTrickDisabledThumbnails.clear();
        for (const Trick& trick : manager_->availableTricks.trick) {
            manager_->allTrickThumbnails.push_back(Sprite("Thumbnails/", trick));
            manager_->allTrickDisabledThumbnails.push_back(Sprite("ThumbnailsDisabled/", trick));
        }
    }

    static std::shared_ptr<engine::Sprite> Sprite(const std::string& folder, const Trick& trick) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = std::string(ToString(trick.trickType));
        sprite->path = folder + sprite->name;
        return sprite;
    }

    std::vector<Trick>& tricks() { return manager_->availableTricks.trick; }
    Trick& trick(TrickType type) { return tricks()[static_cast<std::size_t>(type) - 1]; }
    void Practise(TrickType type) { trick(type).SetPracticeProgress(trick(type).totalDuration); }

    engine::SceneObject* FindActive(std::string_view name) {
        for (const auto& object : scene().objects()) {
            if (object->name() == name && object->activeInHierarchy() && !object->destroyed()) {
                return object.get();
            }
        }
        return nullptr;
    }
    bool IsActive(std::string_view name) { return FindActive(name) != nullptr; }

    std::string ClipOf(AudioTypes sound) {
        const AudioFiles* row = manager_->audioManager->FindRow(sound);
        return row != nullptr && row->clip ? row->clip->name : std::string();
    }

    GameManager* manager_ = nullptr;
};

}  // namespace Trickfield::testing
