#pragma once

#include "server/actions/ActionTable.h"

namespace tolka::server {

// The version check: newest version, house ads, ad probabilities, exit-popup promotions, the
// board address and the result banner switch, from the settings and the operator's overrides.
class VersionAction {
  public:
    static void registerAll(ActionTable& table);
    // Keys of the operator's overrides (set with the admin command).
    static constexpr const char* kVersionOption = "version";
    static constexpr const char* kHouseAdsOption = "housead_list";
    static constexpr const char* kPromotionsOption = "admob_exit_house";

  private:
    static ActionReply verchk(ActionCall& call);
};

}  // namespace tolka::server
