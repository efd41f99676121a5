/*
 * Turns short text patterns into timed notes appended to a song. A running beat places each step,
 * and numbers become scale degrees and then MIDI notes. The bar length is read from the song at
 * each call, so it must be set first. Holds lengthen the notes last appended.
 */
#include "art/sound/SongBuilder.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace art {
namespace {

constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};

// The views point into the text of line, which must outlive them; repeated spaces yield no empty
// tokens.
std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

int number(std::string_view token) {
    int value = 0;
    const auto [end, err] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token must be a number, so "3x" throws as well.
    if (err != std::errc() || end != token.data() + token.size())
        throw std::invalid_argument("bad note token: " + std::string(token));
    return value;
}

}  // namespace

int SongBuilder::degree(int d) const {
    // Rounds down for negative degrees, as plain division would not: -1 gives octave -1 and index
    // 6, so -12 + 11 lands one semitone below the tonic.
    const int octave = d >= 0 ? d / 7 : -((6 - d) / 7);
    return _tonic + 12 * octave + kMajor[d - 7 * octave];
}

void SongBuilder::add(double beat, double beats, int midi, double velocity, int instrument) {
    _song.notes.push_back({beat, beats, midi, velocity, instrument});
}

void SongBuilder::melody(int instrument, int bar, std::string_view line, double stepBeats,
                         double velocity) {
    double beat = bar * _song.beatsPerBar;
    bool sounding = false;  // whether "-" has a note of this line to lengthen
    for (std::string_view t : tokens(line)) {
        if (t == "-") {
            if (sounding) _song.notes.back().beats += stepBeats;
        } else if (t == ".") {
            // A "-" after this only passes time.
            sounding = false;
        } else {
            add(beat, stepBeats, degree(number(t)), velocity, instrument);
            sounding = true;
        }
        beat += stepBeats;
    }
}

void SongBuilder::comp(int instrument, int bar, const std::vector<int>& roots,
                       std::string_view pattern, double stepBeats, int octave, double velocity) {
    const std::vector<std::string_view> steps = tokens(pattern);
    for (std::size_t b = 0; b < roots.size(); ++b) {
        // Each bar takes its start from its own number and struck begins at 0, so a "-" that opens
        // a bar holds nothing.
        double beat = (bar + static_cast<double>(b)) * _song.beatsPerBar;
        std::size_t struck = 0;  // notes of the last step, which "-" lengthens
        for (std::string_view t : steps) {
            if (t == "-") {
                for (std::size_t i = _song.notes.size() - struck; i < _song.notes.size(); ++i)
                    _song.notes[i].beats += stepBeats;
            } else if (t == ".") {
                struck = 0;
            } else {
                const std::vector<int> tones =
                    t == "c" ? std::vector<int>{0, 1, 2} : std::vector<int>{number(t)};
                // Steps of two degrees stack thirds within the key: root 4 gives degrees 4, 6 and
                // 8.
                for (int tone : tones)
                    add(beat, stepBeats, degree(roots[b] + 2 * tone) + 12 * octave,
                        velocity * (t == "c" ? 0.6 : 1.0), instrument);
                struck = tones.size();
            }
            beat += stepBeats;
        }
    }
}

void SongBuilder::drums(int instrument, int bar, int bars, std::string_view pattern,
                        double stepBeats, int midi, double velocity) {
    for (int b = 0; b < bars; ++b) {
        double beat = (bar + b) * _song.beatsPerBar;
        // Spaces count as steps here; 16 characters of 0.25 beats fill a bar of four.
        for (char c : pattern) {
            if (c == 'x' || c == 'o')
                add(beat, stepBeats, midi, velocity * (c == 'x' ? 1.0 : 0.5), instrument);
            beat += stepBeats;
        }
    }
}

}  // namespace art
