/*
 * Copies one JSON mail record into a MailData through the rt read helpers; MailMgr::init() calls
 * it for the objects in its list.
 */
#include "game/manager/MailData.h"

#include "runtime/json/JsonRead.h"

namespace tolka {

MailData MailData::from(const nlohmann::json& element) {
    MailData mail;
    mail.seqnum = rt::intOf(element, "seqnum");
    mail.s_custno = rt::stringOf(element, "s_custno");
    mail.s_nick = rt::stringOf(element, "nick");
    mail.type = rt::stringOf(element, "type");
    mail.data = rt::intOf(element, "data");
    return mail;
}

}  // namespace tolka
