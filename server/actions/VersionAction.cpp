#include "server/actions/VersionAction.h"

namespace tolka::server {

void VersionAction::registerAll(ActionTable& table) {
    table.add("verchk",
              {Endpoint::Version, ActionEntry::Access::Public, ActionEntry::Mode::Read, verchk});
}

ActionReply VersionAction::verchk(ActionCall& call) {
    const auto& settings = call.rules.settings();
    const auto& v = settings.version;
    auto jsonOption = [&call](const char* key, const nlohmann::json& fallback) {
        auto stored = call.tx.option(key);
        if (!stored) return fallback;
        auto parsed = nlohmann::json::parse(*stored, nullptr, false);
        return parsed.is_array() ? parsed : fallback;
    };
    ActionReply reply;
    reply.result = {{"version", call.tx.option(kVersionOption).value_or(v.version)},
                    {"housead_list", jsonOption(kHouseAdsOption, v.houseAdList)},
                    {"housead_path", v.houseAdPath.empty() ? settings.publicBase + "/minigame/img/"
                                                           : v.houseAdPath},
                    {"housead_time", v.houseAdTime},
                    {"housealert_prob", v.houseAlertProb},
                    {"full_banner_prob", v.fullBannerProb},
                    {"admob_exit_house", jsonOption(kPromotionsOption, v.exitPromotions)},
                    {"board_url", v.boardUrl.empty() ? settings.publicBase + "/minigame/board.html"
                                                     : v.boardUrl},
                    {"board_open", v.boardOpen},
                    {"result_full_banner", v.resultFullBanner}};
    return reply;
}

}  // namespace tolka::server
