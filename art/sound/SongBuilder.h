#pragma once

#include <string_view>
#include <vector>

#include "art/sound/Song.h"

namespace art {

// Writes notes into a song in a major key, from compact lines of tokens separated by spaces.
// One token is one step of the given length in beats:
//   a number  a scale degree (0 is the tonic, 7 the octave above, -1 the leading note below)
//             in melody(); in comp() the chord tone (0 root, 1 third, 2 fifth, 3 seventh, ...)
//   "c"       in comp(): the root, third and fifth together
//   "-"       holds the note before one step longer
//   "."       a rest
// In drums() every character is a step: 'x' a hit, 'o' a soft hit, anything else a rest.
class SongBuilder {
  public:
    SongBuilder(Song& song, int tonicMidi) : _song(song), _tonic(tonicMidi) {}

    // The MIDI note of a scale degree.
    int degree(int d) const;

    // A line of scale degrees starting at the given bar.
    void melody(int instrument, int bar, std::string_view line, double stepBeats, double velocity);

    // A pattern of chord tones repeated over one bar per chord, starting at the given bar.
    // roots are scale degrees; octave shifts every note by whole octaves.
    void comp(int instrument, int bar, const std::vector<int>& roots, std::string_view pattern,
              double stepBeats, int octave, double velocity);

    // A rhythm repeated over the given number of bars, each hit on the given MIDI note.
    void drums(int instrument, int bar, int bars, std::string_view pattern, double stepBeats,
               int midi, double velocity);

  private:
    void add(double beat, double beats, int midi, double velocity, int instrument);

    Song& _song;
    int _tonic;
};

}  // namespace art
