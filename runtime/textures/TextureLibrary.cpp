/*
 * Searches the atlases in the order they were added and takes the first match, so an earlier atlas
 * hides the same name in a later one. texture and frames report a complete miss to the strict-mode
 * object and, if that returns, hand out one shared placeholder.
 */
#include "runtime/textures/TextureLibrary.h"

#include "runtime/app/StrictMode.h"

namespace rt {

void TextureLibrary::addAtlas(std::shared_ptr<TextureAtlas> atlas) {
    if (atlas) atlases_.push_back(std::move(atlas));
}

void TextureLibrary::clear() {
    atlases_.clear();
}

TexturePtr TextureLibrary::find(const std::string& name) const {
    for (const auto& a : atlases_)
        if (TexturePtr t = a->texture(name)) return t;
    return nullptr;
}

TexturePtr TextureLibrary::texture(const std::string& name) {
    if (TexturePtr t = find(name)) return t;
    strict_.missing("texture", name);
    return placeholder();
}

std::vector<TexturePtr> TextureLibrary::frames(const std::string& baseName) {
    for (const auto& a : atlases_) {
        std::vector<TexturePtr> f = a->frames(baseName);
        // A sequence comes from a single atlas; frames spread over two are not joined.
        if (!f.empty()) return f;
    }
    strict_.missing("frames", baseName);
    return {placeholder()};
}

TexturePtr TextureLibrary::placeholder() {
    static const TexturePtr tex = [] {
        const int size = 16;
        std::vector<std::uint8_t> px(size * size * 4);
        for (int i = 0; i < size * size; ++i) {
            // Cells are 4 by 4 pixels: i = 20 is x 4, y 1, giving 1 + 0, which is odd and so dark.
            bool dark = ((i % size) / 4 + (i / size) / 4) % 2;
            px[i * 4] = dark ? 128 : 255;
            px[i * 4 + 1] = 0;
            px[i * 4 + 2] = dark ? 128 : 255;
            px[i * 4 + 3] = 255;
        }
        return Texture::whole(std::make_shared<TextureSource>(size, size, std::move(px)),
                              "missing");
    }();
    return tex;
}

}  // namespace rt
