// tolka-artgen: draws every picture of the game (and has the sound library write the sounds).
#include <cstring>
#include <iostream>
#include <optional>

#include "art/gen/Generator.h"
#ifdef TOLKA_HAVE_ARTSOUND
#include "art/sound/SoundSynth.h"
#endif

int main(int argc, char** argv) {
    std::filesystem::path manifest = TOLKA_ART_MANIFEST, out;
    std::optional<std::filesystem::path> sheet;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--sheet"))
            sheet = argv[i + 1];
        else if (!std::strcmp(argv[i], "--manifest"))
            manifest = argv[i + 1];
        else
            out.clear(), i = argc;
    }
    if (out.empty() && !sheet) {
        std::cerr << "usage: tolka-artgen [--manifest FILE] --out DIR [--sheet DIR]\n";
        return 2;
    }
    try {
        // --sheet alone still needs the pictures drawn; they go to a folder beside the sheets.
        if (out.empty()) out = *sheet / "assets";
        art::Generator::run(art::Manifest::load(manifest), out, sheet);
#ifdef TOLKA_HAVE_ARTSOUND
        art::writeSounds(out);
#endif
    } catch (const std::exception& e) {
        std::cerr << "tolka-artgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
