#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A link of a rich text: the characters between <link="id"> and </link>.
struct TextLink {
    std::string id;
    int firstCharacter = 0;  // index among the visible characters
    int characterCount = 0;

    bool operator==(const TextLink&) const = default;
};

// A label's text with its markup taken out: the characters that are drawn (Unicode code points)
// and where its links are. Tags understood: <link="id"> (or <link=id>) ... </link>, and the
// styling tags <b>, <i>, <u>, <color=...>, <size=...> with their closing forms, which are
// dropped. Anything else in angle brackets is ordinary text.
struct RichText {
    std::u32string characters;
    std::vector<TextLink> links;

    static RichText Parse(std::string_view markup);
};

}  // namespace engine
