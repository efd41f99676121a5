/*
 * Creates N clips from one frame sequence under a parent sprite, then moves, shows and hides them
 * by index. build() must run first, because the pointers are null until then.
 */
#include "game/objects/DigitRow.h"

#include "game/Assets.h"
#include "game/Main.h"
#include "runtime/display/MovieClip.h"

namespace tolka {

template <int N>
void DigitRow<N>::build(rt::Sprite& parent, const char* sequence, float y) {
    for (auto& clip : _clips) {
        clip = parent.add<rt::MovieClip>(Main::runtime().scheduler(),
                                         Assets::getAtlas().frames(sequence));
        clip->setY(y);
    }
}

template <int N>
void DigitRow<N>::show(int i, int d, float x) {
    _clips[i]->setCurrentFrame(d);
    _clips[i]->setX(x);
    _clips[i]->setVisible(true);
}

template <int N>
void DigitRow<N>::hide(int i) {
    _clips[i]->setVisible(false);
}

// The template bodies live in this source file, so another row size needs its own instantiation
// here to link.
template class DigitRow<3>;
template class DigitRow<4>;

}  // namespace tolka
