#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/AnimatorGraphReader.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceFile.h"
#include "engine/resources/ResourceLoader.h"

namespace engine {

// Animator graphs load from the assets like any other resource ("World/OmbryAnimator"), so one
// graph is read once and shared by every animator that plays it. A graph with faults is not
// loaded; each fault goes to the log.
template <>
struct ResourceLoader<AnimatorGraph> {
    static constexpr std::array<std::string_view, 1> extensions{".json"};
    static std::shared_ptr<AnimatorGraph> Read(const ResourceFile& file, Log& log) {
        std::vector<std::string> problems;
        auto graph = AnimatorGraphReader::Read(file.bytes, file.path, problems);
        for (const std::string& problem : problems) {
            log.Error("Animator graph " + problem);
        }
        return graph;
    }
};

}  // namespace engine
