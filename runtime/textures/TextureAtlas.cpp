/*
 * Parses an XML descriptor into a name-sorted map of textures that share one image, then answers
 * lookups by full name or by the base name of a frame sequence. fromFile reads the descriptor to
 * learn its image, loads that image and passes both to the constructor, which alone fills the map.
 */
#include "runtime/textures/TextureAtlas.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

namespace rt {

TextureAtlas::TextureAtlas(std::shared_ptr<TextureSource> source, const std::string& xml)
    : source_(std::move(source)) {
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_string(xml.c_str());
    pugi::xml_node root = doc.child("TextureAtlas");
    // Well-formed XML can still have a different root element, so both conditions are checked.
    if (!ok || !root)
        throw std::runtime_error(std::string("bad texture atlas XML: ") +
                                 (ok ? "no TextureAtlas element" : ok.description()));
    for (pugi::xml_node sub : root.children("SubTexture")) {
        std::string name = sub.attribute("name").as_string();
        if (name.empty()) continue;
        Rect region{sub.attribute("x").as_float(), sub.attribute("y").as_float(),
                    sub.attribute("width").as_float(), sub.attribute("height").as_float()};
        std::optional<Rect> frame;
        // A frame counts only when both its sizes are present; a missing frameX or frameY then
        // reads as 0.
        if (sub.attribute("frameWidth") && sub.attribute("frameHeight"))
            frame = Rect{sub.attribute("frameX").as_float(), sub.attribute("frameY").as_float(),
                         sub.attribute("frameWidth").as_float(),
                         sub.attribute("frameHeight").as_float()};
        // A name that occurs twice keeps the later entry.
        textures_[name] = std::make_shared<Texture>(source_, region, frame, name);
    }
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromFile(const std::string& xmlPath) {
    pugi::xml_document doc;
    if (!doc.load_file(xmlPath.c_str()))
        throw std::runtime_error("cannot read texture atlas " + xmlPath);
    std::string image = doc.child("TextureAtlas").attribute("imagePath").as_string();
    if (image.empty()) throw std::runtime_error("texture atlas without imagePath: " + xmlPath);
    std::filesystem::path imagePath = std::filesystem::path(xmlPath).parent_path() / image;
    std::ostringstream text;
    // The constructor takes XML text, so the parsed document is written out again and parsed a
    // second time there.
    doc.save(text);
    return std::make_shared<TextureAtlas>(TextureSource::fromFile(imagePath.string()), text.str());
}

TexturePtr TextureAtlas::texture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

// Names sharing a prefix lie next to each other in the map, so the scan starts at the first
// possible match and stops at the first name without the prefix.
std::vector<TexturePtr> TextureAtlas::frames(const std::string& baseName) const {
    std::vector<TexturePtr> out;
    // Names are sorted, and four-digit numbers sort in frame order.
    for (auto it = textures_.lower_bound(baseName);
         it != textures_.end() && it->first.compare(0, baseName.size(), baseName) == 0; ++it) {
        const std::string& n = it->first;
        // For the base "walk", "walk0001" passes, while "walk01" and "walking0001" fail on length.
        if (n.size() == baseName.size() + 4 &&
            std::all_of(n.begin() + baseName.size(), n.end(),
                        [](unsigned char c) { return std::isdigit(c); }))
            out.push_back(it->second);
    }
    return out;
}

std::vector<std::string> TextureAtlas::names() const {
    std::vector<std::string> out;
    for (const auto& [name, tex] : textures_) out.push_back(name);
    return out;
}

}  // namespace rt
