#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "art/gen/Entry.h"

namespace art {

// Where an atlas key's files go.
struct AtlasFiles {
    std::string key, png, xml;
};

// One bank of sounds: <bank>0 ... <bank>(count - 1), a WAV file each (art/sound writes them).
struct SoundBank {
    std::string bank;
    int count = 0;
};

// The manifest: one entry per line,
//   atlas  name  frames  width  height  kind  [key=value,...]  [| ko texts | en texts]
// texts separated by ';' per frame, "\n" for a line break, '#' starts a comment line; and one
// line per bank of sounds: sound  bank  count.
class Manifest {
  public:
    static Manifest load(const std::filesystem::path& file);
    static Manifest parse(const std::string& text);

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<SoundBank>& sounds() const { return sounds_; }
    // Every sound name, bank by bank.
    std::vector<std::string> soundNames() const;
    std::vector<const Entry*> inAtlas(const std::string& key) const;

    static const std::vector<AtlasFiles>& atlases();
    static const AtlasFiles* atlasFiles(const std::string& key);

  private:
    std::vector<Entry> entries_;
    std::vector<SoundBank> sounds_;
};

}  // namespace art
