/*
 * Paints a 512 x 256 RGBA sheet in memory and writes the matching XML descriptor beside it, then
 * builds a texture atlas from the two. The shapes work pixel by pixel: the distance to the shape's
 * edge becomes a coverage, which blend lays over what is already there, so drawing order decides
 * what ends up on top. Each region in the XML repeats the coordinates used for drawing, and both
 * must be changed together. The sheet is made once and shared by later callers.
 */
#include "runtime/demo/DemoArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace demo {

namespace {
constexpr int W = 512, H = 256;

struct Canvas {
    // Rows from the top, four bytes per pixel, fully transparent at first. Pixel (1, 2) starts at
    // byte (2 * 512 + 1) * 4 = 4100.
    std::vector<std::uint8_t> px = std::vector<std::uint8_t>(W * H * 4, 0);
    // Blends a colour into one pixel with coverage a (0..1).
    void blend(int x, int y, std::uint32_t rgb, float a) {
        // Shapes may overrun the sheet; the pixels outside it are skipped.
        if (x < 0 || y < 0 || x >= W || y >= H || a <= 0) return;
        std::uint8_t* p = &px[(y * W + x) * 4];
        // Source-over with straight alpha: the mixed colour is divided by the resulting alpha.
        // White at 0.5 over an empty pixel stays 255 in colour and gets alpha 127, with no dark
        // fringe.
        float da = p[3] / 255.0f, oa = a + da * (1 - a);
        auto mix = [&](int i, std::uint8_t c) {
            p[i] = static_cast<std::uint8_t>((c * a + p[i] * da * (1 - a)) / std::max(oa, 1e-6f));
        };
        mix(0, (rgb >> 16) & 0xFF), mix(1, (rgb >> 8) & 0xFF), mix(2, rgb & 0xFF);
        p[3] = static_cast<std::uint8_t>(oa * 255);
    }
    // A filled disc with a soft edge.
    void disc(float cx, float cy, float r, std::uint32_t rgb, float alpha = 1) {
        for (int y = int(cy - r - 1); y <= int(cy + r + 1); ++y)
            for (int x = int(cx - r - 1); x <= int(cx + r + 1); ++x) {
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                // Coverage falls from 1 to 0 across one pixel around the edge: with r = 10, a
                // distance of 9.5 gives 1, 10 gives 0.5 and 10.5 gives 0.
                blend(x, y, rgb, std::clamp(r - d + 0.5f, 0.0f, 1.0f) * alpha);
            }
    }
    // A rounded rectangle.
    void box(int x0, int y0, int w, int h, float radius, std::uint32_t rgb) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                // How far the pixel centre lies beyond the nearest corner circle's centre, 0
                // between the corners. With x0 = 0 and radius 20, the leftmost pixel of a straight
                // side gives 19.5 and so full coverage, while the corner pixel has 19.5 on both
                // axes and stays empty.
                float qx = std::max({x0 + radius - x - 0.5f, x + 0.5f - (x0 + w - radius), 0.0f});
                float qy = std::max({y0 + radius - y - 0.5f, y + 0.5f - (y0 + h - radius), 0.0f});
                blend(x, y, rgb, std::clamp(radius - std::hypot(qx, qy) + 0.5f, 0.0f, 1.0f));
            }
    }
    // A five-pointed star turned by angle.
    void star(float cx, float cy, float r, float angle, std::uint32_t rgb) {
        for (int y = int(cy - r); y <= int(cy + r); ++y)
            for (int x = int(cx - r); x <= int(cx + r); ++x) {
                float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                float a = std::atan2(dy, dx) - angle;
                // Folds the angle into one of five 72 degree sectors, measured from its middle, so
                // k is 1 at a tip and about 0.81 in a notch. The eighth power sharpens this: for r
                // = 30 the edge runs from 30 at the tip to about 16.5 in the notch.
                float k = std::cos(std::fmod(std::fabs(a), 2 * std::numbers::pi_v<float> / 5) -
                                   std::numbers::pi_v<float> / 5);
                float edge = r * (0.45f + 0.55f * std::pow(k, 8.0f));
                blend(x, y, rgb, std::clamp(edge - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f));
            }
    }
};
}  // namespace

std::shared_ptr<rt::TextureAtlas> DemoArt::atlas() {
    static std::shared_ptr<rt::TextureAtlas> made = [] {
        Canvas c;
        std::ostringstream xml;
        xml << "<TextureAtlas imagePath=\"demo.png\">";
        // Fruit: a red apple with a leaf and a highlight, 100 x 100.
        c.disc(50, 56, 40, 0x7A1420);
        // Smaller and one pixel higher than the dark disc, which leaves a rim 2 pixels wide at the
        // top and 4 at the bottom.
        c.disc(50, 55, 37, 0xE0383E);
        c.disc(36, 42, 10, 0xFFFFFF, 0.55f);
        c.disc(62, 14, 9, 0x3E9A3A);
        xml << "<SubTexture name=\"fruit0000\" x=\"0\" y=\"0\" width=\"100\" height=\"100\"/>";
        // Spinning star frames, 64 x 64 each: six on the first row, two below.
        for (int f = 0; f < 8; ++f) {
            int x = 100 + (f % 6) * 64, y = f < 6 ? 0 : 64;
            // Each frame turns 9 degrees, so eight frames cover 72, the spacing of the points, and
            // the last leads seamlessly into the first.
            c.star(x + 32.0f, y + 32.0f, 30, f * std::numbers::pi_v<float> / 20, 0xFFC83C);
            xml << "<SubTexture name=\"star000" << f << "\" x=\"" << x << "\" y=\"" << y
                << "\" width=\"64\" height=\"64\"/>";
        }
        // Button up and down, 200 x 64.
        c.box(0, 128, 200, 64, 20, 0x2F6FD0);
        c.box(4, 132, 192, 52, 16, 0x4A8CF0);
        c.box(200, 128, 200, 64, 20, 0x1F4F9A);
        c.box(204, 132, 192, 52, 16, 0x3270C8);
        xml << "<SubTexture name=\"button0000\" x=\"0\" y=\"128\" width=\"200\" height=\"64\"/>"
            << "<SubTexture name=\"button0001\" x=\"200\" y=\"128\" width=\"200\" height=\"64\"/>";
        // A soft round particle, 32 x 32.
        for (int r = 16; r > 0; --r) c.disc(416, 144, float(r), 0xFFFFFF, 0.12f);
        // The discs are centred in this region. All sixteen overlap in the middle, where alpha
        // nears 1 - 0.88^16, about 0.87, and fewer towards the rim.
        xml << "<SubTexture name=\"spark0000\" x=\"400\" y=\"128\" width=\"32\" height=\"32\"/>";
        xml << "</TextureAtlas>";
        // Gives the pixels away, so all drawing must be done before this.
        auto src = std::make_shared<rt::TextureSource>(W, H, std::move(c.px));
        return std::make_shared<rt::TextureAtlas>(src, xml.str());
    }();
    return made;
}

}  // namespace demo
