#include "art/sound/Song.h"

#include <algorithm>
#include <cmath>

#include "art/sound/Pitch.h"
#include "art/sound/Reverb.h"

namespace art {
namespace {

constexpr double kReverbTail = 2.0;  // seconds for the room to fall silent

Voice noteVoice(const Song& song, const Note& note) {
    Voice v = song.instruments.at(static_cast<std::size_t>(note.instrument));
    v.freq = midiHz(note.midi);
    v.gain *= note.velocity;
    if (v.sustain > 0) v.hold = std::max(0.0, note.beats * 60.0 / song.bpm - v.attack - v.decay);
    return v;
}

void addReverb(const Song& song, int rate, bool loop, std::vector<float>& out) {
    if (song.reverbMix <= 0) return;
    Reverb room(rate, song.reverbRoom, 0.4);
    // A loop is fed through twice and only the second pass is kept: the room then already
    // rings with the end of the loop when its beginning plays, as it will when it repeats.
    if (loop)
        for (float s : out) room.process(s);
    const auto mix = static_cast<float>(song.reverbMix);
    for (float& s : out) s += mix * room.process(s);
}

}  // namespace

std::vector<float> renderSong(const Song& song, int rate, bool loop, std::uint32_t seed) {
    const double beatSeconds = 60.0 / song.bpm;
    double tail = kReverbTail;
    for (const Voice& v : song.instruments) tail = std::max(tail, v.release + v.decay + 0.5);
    const double seconds = song.seconds() + (loop ? 0.0 : tail);
    std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0f);
    for (std::size_t i = 0; i < song.notes.size(); ++i) {
        const Note& n = song.notes[i];
        renderVoice(noteVoice(song, n), rate, out, std::lround(n.beat * beatSeconds * rate), loop,
                    seed * 104729u + static_cast<std::uint32_t>(i));
    }
    addReverb(song, rate, loop, out);
    return out;
}

}  // namespace art
