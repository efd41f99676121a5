/*
 * Answers the version check from two sources: options the operator has stored in the database come
 * first, and the settings fill in what is not overridden. Only the version and the two lists can
 * be overridden; the other fields come from the settings alone.
 */
#include "server/actions/VersionAction.h"

#include "server/util/JsonReader.h"

namespace tolka::server {

void VersionAction::registerAll(ActionTable& table) {
    table.add("verchk",
              {Endpoint::Version, ActionEntry::Access::Public, ActionEntry::Mode::Read, verchk});
}

ActionReply VersionAction::verchk(ActionCall& call) {
    const auto& settings = call.rules.settings();
    const auto& v = settings.version;
    // The operator's list as stored when it is one, else the settings' own.
    auto listOption = [&call](const char* key, const std::string& fallback) {
        // The text goes into the reply through raw(), so a stored value that is not a JSON array
        // could spoil the whole answer; it gives way to the fallback.
        auto stored = call.tx.option(key);
        return stored && JsonReader::isArray(*stored) ? *stored : fallback;
    };
    ActionReply reply;
    reply.result.beginObject()
        .member("version", call.tx.option(kVersionOption).value_or(v.version))
        .key("housead_list")
        .raw(listOption(kHouseAdsOption, call.rules.houseAdsJson()))
        .member("housead_path",
                v.houseAdPath.empty() ? settings.publicBase + "/minigame/img/" : v.houseAdPath)
        .member("housead_time", v.houseAdTime)
        .member("housealert_prob", v.houseAlertProb)
        .member("full_banner_prob", v.fullBannerProb)
        .key("admob_exit_house")
        .raw(listOption(kPromotionsOption, call.rules.promotionsJson()))
        .member("board_url",
                v.boardUrl.empty() ? settings.publicBase + "/minigame/board.html" : v.boardUrl)
        .member("board_open", v.boardOpen)
        .member("result_full_banner", v.resultFullBanner)
        .endObject();
    return reply;
}

}  // namespace tolka::server
