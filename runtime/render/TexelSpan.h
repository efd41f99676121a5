#pragma once

namespace rt {

// One stretch of a magnified texture along one axis, in parameters from 0 (the quad's first
// edge) to 1 (its last): where it is drawn and which texels it samples, on whole texels.
struct TexelSpan {
    float drawFrom = 0, drawTo = 0;
    float sampleFrom = 0, sampleTo = 0;
};

// Cuts the part [from, to] (parameters) of an axis of texels texels, each step output pixels
// long, into spans that sample whole texels: one span widened to the texel grid when a texel
// is short (up to maxStep pixels), else one span per visible texel, drawn exactly (a texel
// is one colour, so any part of it may sample all of it). Returns the number of spans (at most
// 4 when the visible part is at most 2 * maxStep pixels long).
int texelSpans(float from, float to, float texels, float step, float maxStep, TexelSpan* out,
               int capacity);

}  // namespace rt
