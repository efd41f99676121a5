#pragma once

#include <map>
#include <string>
#include <vector>

#include "art/draw/Color.h"

namespace art {

// One line of the manifest: a picture (or clip of frames) the game names.
struct Entry {
    std::string atlas;  // atlas key ("game1", ...), "bitmap" or "web"
    std::string name;   // base name; sub-textures are name + 4-digit frame
    int frames = 1;
    int first = 0;  // number of the first frame (clips whose frames start past 0)
    int width = 0, height = 0;
    std::string kind;  // the painter that draws it
    std::map<std::string, std::string> params;
    std::vector<std::string> ko, en;  // per-frame texts (see textFor)
    int line = 0;                     // manifest line, for messages

    // Korean texts take the first frames, English ones follow; a single text list without an
    // English part gives one text per frame.
    std::string textFor(int frame) const;
    std::string frameName(int frame) const;
    // Every text of the frame's language (frames in the first half Korean, then English).
    const std::vector<std::string>& textsFor(int frame) const;
    // Frames may differ in size through size=WxH/WxH...; otherwise the entry's size.
    void sizeFor(int frame, int& w, int& h) const;

    std::string param(const std::string& key, const std::string& fallback = "") const;
    // A parameter given per frame as a '/'-separated list; the last item serves later frames.
    std::string paramFor(const std::string& key, int frame, const std::string& fallback = "") const;
    double number(const std::string& key, double fallback) const;
    // Whether the frame is among the '/'-separated frame numbers of a parameter ("grey=1/3").
    bool listsFrame(const std::string& key, int frame) const;
    Color color(const std::string& key, const std::string& fallback) const;
    Color colorFor(const std::string& key, int frame, const std::string& fallback) const;
};

}  // namespace art
