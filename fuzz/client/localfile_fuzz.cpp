// Fuzzes the client's reading of its own files, which a crash, a full disk or another program
// may have left broken: the input becomes each private file in turn (the identity and token
// files, the sound options, the last mail read) and the client's settings file, and is read
// back the way the game reads it at start-up.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/ClientSettings.h"
#include "runtime/storage/Storage.h"

namespace {

const std::filesystem::path& directory() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("tolka-fuzz-files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void writeRaw(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static rt::Storage storage(directory());
    // The identity and token files, the sound options, the last mail read.
    for (const char* name : {"com.zad.mellune.data1", "com.zad.mellune.token",
                             "com.zad.mellune.dataOp", "com.zad.mellune.mailread"}) {
        writeRaw(directory() / name, data, size);
        (void)storage.readString(name);
        (void)storage.readInt(name);
        (void)storage.readBytes(name);
    }

    const auto config = directory() / "tolka.conf";
    writeRaw(config, data, size);
    std::string error;
    (void)tolka::ClientSettings::parse({"--config", config.string()}, "/nonexistent", error);
    return 0;
}
