#include "engine/ui/RichText.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `at`, moving past it; a broken sequence reads as U+FFFD and
// moves one byte on.
char32_t DecodeOne(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        ++at;
        return kReplacement;
    }
    if (at + length > text.size()) {
        ++at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return kReplacement;
        }
        value = (value << 6) | (next & 0x3F);
    }
    static constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++at;
        return kReplacement;
    }
    at += length;
    return value;
}

std::string_view TagName(std::string_view tag) {
    const std::size_t end = tag.find_first_of("= ");
    return tag.substr(0, end);
}

bool IsStylingTag(std::string_view name) {
    if (!name.empty() && name.front() == '/') {
        name.remove_prefix(1);
    }
    return name == "b" || name == "i" || name == "u" || name == "color" || name == "size";
}

// The id of an opening link tag's body ("link=\"id\"", "link=id"); none when it is not one.
std::optional<std::string> LinkId(std::string_view tag) {
    if (TagName(tag) != "link") {
        return std::nullopt;
    }
    std::string_view rest = tag.substr(4);
    if (rest.empty()) {
        return std::string();
    }
    if (rest.front() != '=') {
        return std::nullopt;
    }
    rest.remove_prefix(1);
    if (rest.size() >= 2 && (rest.front() == '"' || rest.front() == '\'') &&
        rest.back() == rest.front()) {
        rest = rest.substr(1, rest.size() - 2);
    }
    return std::string(rest);
}

}  // namespace

RichText RichText::Parse(std::string_view markup) {
    RichText result;
    // The link being read, if any. (A flag beside a plain record rather than an optional: GCC 12
    // warns about an optional holding a string here at -O2.)
    TextLink open;
    bool linkOpen = false;
    auto closeLink = [&] {
        if (linkOpen) {
            open.characterCount = static_cast<int>(result.characters.size()) - open.firstCharacter;
            result.links.push_back(std::move(open));
            open = TextLink{};
            linkOpen = false;
        }
    };
    std::size_t at = 0;
    while (at < markup.size()) {
        if (markup[at] == '<') {
            const std::size_t end = markup.find('>', at + 1);
            if (end != std::string_view::npos) {
                const std::string_view tag = markup.substr(at + 1, end - at - 1);
                if (auto id = LinkId(tag)) {
                    closeLink();  // links do not nest: a new one ends the one before
                    open = TextLink{std::move(*id), static_cast<int>(result.characters.size()), 0};
                    linkOpen = true;
                    at = end + 1;
                    continue;
                }
                if (tag == "/link") {
                    closeLink();
                    at = end + 1;
                    continue;
                }
                if (IsStylingTag(TagName(tag))) {
                    at = end + 1;
                    continue;
                }
            }
        }
        result.characters.push_back(DecodeOne(markup, at));
    }
    closeLink();
    return result;
}

}  // namespace engine
