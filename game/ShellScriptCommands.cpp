#include "game/ShellScriptCommands.h"

#include <memory>

#include "game/manager/SoundMgr.h"
#include "runtime/app/HeadlessRunner.h"
#include "runtime/audio/Audio.h"

namespace tolka {

void registerShellCommands(rt::HeadlessRunner& runner) {
    auto seen = std::make_shared<std::size_t>(rt::Audio::shared().log().size());
    runner.addDumpSection("sounds", [seen] {
        const auto& log = rt::Audio::shared().log();
        // The log was emptied meanwhile: everything in it is new.
        if (*seen > log.size()) *seen = 0;
        nlohmann::json sounds = nlohmann::json::array();
        for (std::size_t i = *seen; i < log.size(); ++i) {
            const std::string tag = SoundMgr::tagOf(log[i].name);
            if (!tag.empty()) sounds.push_back(tag);
        }
        *seen = log.size();
        return sounds;
    });
}

}  // namespace tolka
