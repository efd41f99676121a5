#pragma once

#include <cstddef>
#include <string_view>

#include "generated/ArtManifest.h"

// Picture names checked against art/manifest when the game compiles. A name is spelled with the
// suffix of the atlas it is read from: "okBtn"_game2 (a base name, for frame sequences and text
// pictures), "okBtn0000"_game2 (one sub-texture), "logo"_bitmap. A name that the manifest does not
// list for that atlas, or a frame past its frame count, stops the build at the call site with an
// error naming name_not_in_art_manifest. A name built at run time checks its fixed part:
// "usedItem"_game1_prefix + std::to_string(i). Sounds are numbered in banks: "csound"_sound is a
// bank of the manifest, to which the player adds the number. What is only known at run time is
// left to the runtime's strict mode.
namespace tolka::art {

// The index in the manifest of a picture of that base name in that atlas, or -1. Indices rather
// than pointers: a sanitizer build cannot compare a pointer with null while compiling.
constexpr int find(std::string_view atlas, std::string_view base) {
    int index = 0;
    for (const ManifestPicture& p : MANIFEST) {
        if (p.atlas == atlas && p.name == base) return index;
        ++index;
    }
    return -1;
}

// A base name, or a base name with the four-digit number of one of its frames.
constexpr bool isPicture(std::string_view atlas, std::string_view name) {
    if (find(atlas, name) >= 0) return true;
    if (name.size() <= 4) return false;
    int frame = 0;
    for (char c : name.substr(name.size() - 4)) {
        if (c < '0' || c > '9') return false;
        frame = frame * 10 + (c - '0');
    }
    const int index = find(atlas, name.substr(0, name.size() - 4));
    if (index < 0) return false;
    const ManifestPicture& p = MANIFEST[index];
    return frame >= p.first && frame < p.first + p.frames;
}

// The fixed start of names numbered at run time: some base name of the atlas is the prefix
// followed by a digit.
constexpr bool isPrefix(std::string_view atlas, std::string_view prefix) {
    for (const ManifestPicture& p : MANIFEST)
        if (p.atlas == atlas && p.name.size() > prefix.size() && p.name.starts_with(prefix) &&
            p.name[prefix.size()] >= '0' && p.name[prefix.size()] <= '9')
            return true;
    return false;
}

// The index of the bank of sounds of that name, or -1.
constexpr int soundBank(std::string_view bank) {
    int index = 0;
    for (const ManifestSounds& s : SOUNDS) {
        if (s.bank == bank) return index;
        ++index;
    }
    return -1;
}

// Not constexpr: reaching it while compiling is the error a wrong name gives.
inline void name_not_in_art_manifest() {}

consteval const char* checked(std::string_view atlas, const char* name, std::size_t size) {
    if (!isPicture(atlas, {name, size})) name_not_in_art_manifest();
    return name;
}

consteval const char* checkedBank(const char* bank, std::size_t size) {
    if (soundBank({bank, size}) < 0) name_not_in_art_manifest();
    return bank;
}

// The number of sounds of a bank.
consteval int soundCount(std::string_view bank) {
    const int index = soundBank(bank);
    if (index < 0) name_not_in_art_manifest();
    return index < 0 ? 0 : SOUNDS[index].count;
}

consteval const char* checkedPrefix(std::string_view atlas, const char* prefix, std::size_t size) {
    if (!isPrefix(atlas, {prefix, size})) name_not_in_art_manifest();
    return prefix;
}

}  // namespace tolka::art

namespace tolka {

// One suffix per atlas (the keys of art/manifest), and one for fixed parts of numbered names.
#define TOLKA_ART_SUFFIX(key)                                                             \
    consteval const char* operator""_##key(const char* name, std::size_t size) {          \
        return art::checked(#key, name, size);                                            \
    }                                                                                     \
    consteval const char* operator""_##key##_prefix(const char* name, std::size_t size) { \
        return art::checkedPrefix(#key, name, size);                                      \
    }
TOLKA_ART_SUFFIX(game1)
TOLKA_ART_SUFFIX(game2)
TOLKA_ART_SUFFIX(map)
TOLKA_ART_SUFFIX(intro)
TOLKA_ART_SUFFIX(char)
TOLKA_ART_SUFFIX(adfree)
TOLKA_ART_SUFFIX(bitmap)
TOLKA_ART_SUFFIX(web)
#undef TOLKA_ART_SUFFIX

consteval const char* operator""_sound(const char* bank, std::size_t size) {
    return art::checkedBank(bank, size);
}

}  // namespace tolka
