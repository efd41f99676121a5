/*
 * Turns a colour name into a Color through a fixed table of 0xRRGGBB values; a name outside the
 * table throws, so a misspelling is reported instead of being painted in some default colour.
 */
#include "art/draw/Palette.h"

#include <map>
#include <stdexcept>

namespace art {

Color Palette::named(const std::string& name) {
    // Built on the first call, which C++ makes thread-safe; later calls only read it.
    static const std::map<std::string, uint32_t> colours = {
        {"ink", 0x3D1707},   {"cream", 0xFFF4DC},  {"sand", 0xF6DDB0},   {"wood", 0xC98A4B},
        {"red", 0xF0524A},   {"orange", 0xFF9A2E}, {"yellow", 0xFFD23F}, {"lime", 0x9BD643},
        {"green", 0x4CC26A}, {"teal", 0x2EC4B6},   {"sky", 0x5EC8F2},    {"blue", 0x3E7FE0},
        {"navy", 0x24407A},  {"purple", 0x9B5DE5}, {"pink", 0xFF7EB6},   {"grey", 0xA7A2B5},
        {"sea", 0x2FA7D8},   {"deep", 0x1B6FA8},   {"gold", 0xFFC23A},   {"ruby", 0xE8345A},
        {"berry", 0xE53950}, {"leaf", 0x3FAE4F},   {"brown", 0x8A5A3B},  {"night", 0x2A2350},
        {"white", 0xFFFFFF}, {"black", 0x1A1020},
    };
    auto it = colours.find(name);
    if (it == colours.end()) throw std::runtime_error("unknown colour: " + name);
    return Color::hex(it->second);
}

}  // namespace art
