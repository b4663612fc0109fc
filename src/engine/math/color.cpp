#include "engine/math/color.h"

#include <strings.h>

#include <charconv>

namespace rivod::engine {
namespace {

struct NamedColor {
    std::string_view name;
    Color32 color;
};

constexpr NamedColor kNamedColors[] = {
    {"aqua", {0, 255, 255}},     {"black", {0, 0, 0}},       {"blue", {0, 0, 255}},      {"brown", {165, 42, 42}},
    {"clear", {0, 0, 0, 0}},     {"cyan", {0, 255, 255}},    {"darkblue", {0, 0, 139}},  {"fuchsia", {255, 0, 255}},
    {"gray", {128, 128, 128}},   {"green", {0, 128, 0}},     {"grey", {128, 128, 128}},  {"lightblue", {173, 216, 230}},
    {"lime", {0, 255, 0}},       {"magenta", {255, 0, 255}}, {"maroon", {128, 0, 0}},    {"navy", {0, 0, 128}},
    {"olive", {128, 128, 0}},    {"orange", {255, 165, 0}},  {"purple", {128, 0, 128}},  {"red", {255, 0, 0}},
    {"silver", {192, 192, 192}}, {"teal", {0, 128, 128}},    {"white", {255, 255, 255}}, {"yellow", {255, 255, 0}},
};

std::optional<Color> ParseDigits(std::string_view digits) {
    const std::size_t count = digits.size();
    if (count != 3 && count != 4 && count != 6 && count != 8) return std::nullopt;
    const std::size_t width = count <= 4 ? 1 : 2;
    Color color = Color::White();
    for (int channel = 0; !digits.empty(); ++channel, digits.remove_prefix(width)) {
        unsigned value = 0;
        const char* end = digits.data() + width;
        if (std::from_chars(digits.data(), end, value, 16).ptr != end) return std::nullopt;
        color[channel] = static_cast<float>(value) / (width == 1 ? 15.f : 255.f);
    }
    return color;
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) return ParseDigits(text.substr(1));
    for (const auto& [name, color] : kNamedColors) {
        if (name.size() == text.size() && strncasecmp(name.data(), text.data(), name.size()) == 0) return color;
    }
    return std::nullopt;
}

}  // namespace rivod::engine
