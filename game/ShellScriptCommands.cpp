#include "game/ShellScriptCommands.h"

#include "game/manager/SoundMgr.h"
#include "runtime/app/HeadlessRunner.h"
#include "runtime/audio/Audio.h"

namespace tolka {

void registerShellCommands(rt::HeadlessRunner& runner) {
    // The dump reports every sound, and takes what it reported out of the log, so that the log
    // only holds what played since the last dump; what played before registering is not
    // reported.
    rt::Audio& audio = runner.application().runtime().audio();
    audio.setLogKeepsAll(true);
    audio.clearLog();
    runner.addDumpSection("sounds", [&audio] {
        nlohmann::json sounds = nlohmann::json::array();
        for (const rt::SoundRecord& record : audio.log()) {
            const std::string tag = SoundMgr::tagOf(record.name);
            if (!tag.empty()) sounds.push_back(tag);
        }
        audio.clearLog();
        return sounds;
    });
}

}  // namespace tolka
