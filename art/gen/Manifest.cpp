/*
 * Reads the text manifest into picture entries and sound banks, and keeps the fixed table of
 * atlases with their output files. Loading takes in the whole file and hands it to the parser,
 * which goes line by line, skips blank and '#' lines and sends the rest to one of two line
 * parsers. The first error throws with its line number, so callers get a complete manifest or
 * none. The lookups afterwards only read what was parsed.
 */
#include "art/gen/Manifest.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace art {
namespace {

// Also drops the carriage return that files with Windows line ends leave behind.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<std::string> splitTexts(const std::string& part) {
    std::vector<std::string> out;
    std::string t = trim(part);
    if (t.empty()) return out;
    std::stringstream in(t);
    std::string item;
    while (std::getline(in, item, ';')) {
        // Empty items between semicolons are kept so that later texts stay on their frames: "A;;C"
        // gives "A", "" and "C".
        std::string s = trim(item);
        // A text cannot hold a real line break, since the manifest is read by lines, so a written
        // backslash and n stand for one.
        for (size_t p; (p = s.find("\\n")) != std::string::npos;) s.replace(p, 2, "\n");
        out.push_back(s);
    }
    return out;
}

[[noreturn]] void fail(int line, const std::string& why) {
    throw std::runtime_error("manifest line " + std::to_string(line) + ": " + why);
}

Entry parseLine(const std::string& line, int number) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    std::string part;
    while (std::getline(in, part, '|')) parts.push_back(part);
    Entry e;
    e.line = number;
    // parts[0] exists because the caller passes only non-empty lines. The sections between bars
    // are the fields, the Korean texts and the English texts.
    std::stringstream fields(parts[0]);
    std::string params;
    if (!(fields >> e.atlas >> e.name >> e.frames >> e.width >> e.height >> e.kind))
        fail(number, "expected: atlas name frames width height kind");
    // Reads a single word, so the parameter list must not contain spaces; an entry without
    // parameters leaves it empty.
    fields >> params;
    if (e.frames < 1 || e.width < 1 || e.height < 1 || e.width > 2048 || e.height > 2048)
        fail(number, "bad frame count or size");
    if (e.atlas != "bitmap" && e.atlas != "web" && !Manifest::atlasFiles(e.atlas))
        fail(number, "unknown atlas " + e.atlas);
    std::stringstream kv(params);
    std::string pair;
    while (std::getline(kv, pair, ',')) {
        // Only the first '=' separates, so a value may contain more of them. A key given twice
        // keeps its last value.
        size_t eq = pair.find('=');
        if (eq == std::string::npos) fail(number, "parameter without '=': " + pair);
        e.params[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    // Has to follow the loop above, which fills the parameters it reads.
    e.first = int(e.number("first", 0));
    if (parts.size() > 1) e.ko = splitTexts(parts[1]);
    if (parts.size() > 2) e.en = splitTexts(parts[2]);
    return e;
}

SoundBank parseSound(const std::string& line, int number) {
    std::stringstream fields(line);
    std::string kind, rest;
    SoundBank s;
    // The second half succeeds only if a fourth word is there, which makes extra text on the line
    // an error.
    if (!(fields >> kind >> s.bank >> s.count) || (fields >> rest))
        fail(number, "expected: sound bank count");
    if (s.count < 1) fail(number, "bad sound count");
    return s;
}

}  // namespace

const std::vector<AtlasFiles>& Manifest::atlases() {
    static const std::vector<AtlasFiles> list = {
        {"game1", "AtlasTextureGame1.png", "AtlasTextureGameXml1.xml"},
        {"game2", "AtlasTextureGame2.png", "AtlasTextureGameXml2.xml"},
        {"map", "MapTextureGame.png", "MapTextureGameXml.xml"},
        {"intro", "IntroTextureGame.png", "IntroTextureGameXml.xml"},
        {"char", "CharTextureGame.png", "CharTextureGameXml.xml"},
        {"adfree", "AdfreeTexture.png", "AdfreeXml.xml"},
    };
    return list;
}

// Gives null for an unknown key, which the line parser uses to reject it. Other results point into
// the static list and stay valid while the program runs.
const AtlasFiles* Manifest::atlasFiles(const std::string& key) {
    for (const AtlasFiles& a : atlases())
        if (a.key == key) return &a;
    return nullptr;
}

Manifest Manifest::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream all;
    all << in.rdbuf();
    return parse(all.str());
}

Manifest Manifest::parse(const std::string& text) {
    Manifest m;
    std::stringstream in(text);
    std::string line;
    std::set<std::string> seen;
    for (int number = 1; std::getline(in, line); ++number) {
        std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        // rfind with position 0 tests for a prefix. The blank or tab is part of it, so a longer
        // first word that merely begins with "sound" is not taken for a bank.
        if (t.rfind("sound ", 0) == 0 || t.rfind("sound\t", 0) == 0) {
            SoundBank s = parseSound(t, number);
            if (!seen.insert("sound/" + s.bank).second) fail(number, "duplicate " + s.bank);
            m.sounds_.push_back(std::move(s));
            continue;
        }
        Entry e = parseLine(t, number);
        // The key includes the atlas, so one name may appear in two atlases but not twice in the
        // same one. The message needs e.name, so the entry is moved only after this check.
        if (!seen.insert(e.atlas + "/" + e.name).second) fail(number, "duplicate " + e.name);
        m.entries_.push_back(std::move(e));
    }
    return m;
}

std::vector<std::string> Manifest::soundNames() const {
    std::vector<std::string> out;
    // Numbers start at 0: a bank "pop" with count 3 gives pop0, pop1 and pop2.
    for (const SoundBank& s : sounds_)
        for (int i = 0; i < s.count; ++i) out.push_back(s.bank + std::to_string(i));
    return out;
}

// Returns the entries in manifest order as pointers into this manifest, which must outlive them; a
// key without entries gives an empty list.
std::vector<const Entry*> Manifest::inAtlas(const std::string& key) const {
    std::vector<const Entry*> out;
    for (const Entry& e : entries_)
        if (e.atlas == key) out.push_back(&e);
    return out;
}

}  // namespace art
