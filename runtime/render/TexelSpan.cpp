/*
 * Splits the visible part of a texture axis into spans that begin and end on texel borders.
 */
#include "runtime/render/TexelSpan.h"

#include <algorithm>
#include <cmath>

namespace rt {

int texelSpans(float from, float to, float texels, float step, float maxStep, TexelSpan* out,
               int capacity) {
    // Widens to whole texels: 0.25 to 0.55 of 10 texels covers texels 2 to 5, so first is 2 and
    // last is 6.
    float first = std::floor(from * texels), last = std::ceil(to * texels);
    if (last <= first || capacity < 1) return 0;
    if (step <= maxStep) {
        out[0] = {first / texels, last / texels, first / texels, last / texels};
        return 1;
    }
    int n = 0;
    // Drawing is cut to [from, to] while sampling keeps the whole texel. Spans beyond capacity are
    // dropped.
    for (float k = first; k < last && n < capacity; ++k)
        out[n++] = {std::max(from, k / texels), std::min(to, (k + 1) / texels), k / texels,
                    (k + 1) / texels};
    return n;
}

}  // namespace rt
