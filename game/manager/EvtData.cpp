/*
 * Copies one reply element field by field through the rt readers, which absorb bad members, so a
 * partly filled event is still returned.
 */
#include "game/manager/EvtData.h"

#include "runtime/json/JsonRead.h"

namespace tolka {

EvtData EvtData::from(const nlohmann::json& element) {
    EvtData event;
    event.type = rt::stringOf(element, "type");
    event.sdate = rt::intOf(element, "sdate");
    event.edate = rt::intOf(element, "edate");
    event.desc = rt::stringOf(element, "desc");
    event.banner_k = rt::stringOf(element, "banner_k");
    event.banner_e = rt::stringOf(element, "banner_e");
    event.data = rt::stringOf(element, "data");
    return event;
}

}  // namespace tolka
