#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace rt {

// A sound's name in the play log. It refers to the audio's table of names, so that logging a
// start copies no text; it reads as the std::string it refers to.
class SoundName {
  public:
    explicit SoundName(const std::string& name) : name_(&name) {}
    operator const std::string&() const { return *name_; }
    const std::string& str() const { return *name_; }

    friend bool operator==(const SoundName& a, std::string_view b) { return *a.name_ == b; }
    friend bool operator==(const SoundName& a, const SoundName& b) { return *a.name_ == *b.name_; }
    friend std::ostream& operator<<(std::ostream& out, const SoundName& name) {
        return out << *name.name_;
    }

  private:
    const std::string* name_;
};

// One entry of the play log: what was started, from where, how often and how loud.
struct SoundRecord {
    SoundName name;      // resource name without extension
    int offsetMs = 0;    // start offset into the sound
    int count = 1;       // times it plays in a row; 0 = endless
    double level = 1;    // playback level 0..1
    bool music = false;  // started through playMusic
};

}  // namespace rt
