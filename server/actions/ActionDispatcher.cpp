#include "server/actions/ActionDispatcher.h"

#include <iostream>

#include "server/actions/AccountActions.h"
#include "server/actions/PlayerRecord.h"
#include "server/actions/RankActions.h"
#include "server/actions/SaveAction.h"
#include "server/actions/ShopActions.h"
#include "server/actions/SocialActions.h"
#include "server/actions/VersionAction.h"
#include "server/util/CustomerNumber.h"
#include "server/util/SessionToken.h"
#include "server/util/Utf8.h"

namespace tolka::server {
namespace {

// How much of an unknown flag goes into a message or a log line.
constexpr std::size_t kFlagShown = 40;

nlohmann::json replyJson(const ActionReply& reply, const std::string& ucode, int64_t now) {
    nlohmann::json info = {{"errcode", reply.errcode}, {"svrtime", now}};
    if (!ucode.empty()) info["ucode"] = ucode;
    if (!reply.token.empty()) info["token"] = reply.token;
    if (!reply.message.empty()) info["errmsg"] = reply.message;
    return {{"info", info}, {"result", reply.result}};
}

// The reply as text, with the members given as text written into result as they are.
std::string replyText(const ActionReply& reply, const std::string& ucode, int64_t now) {
    nlohmann::json whole = replyJson(reply, ucode, now);
    if (reply.rawResult.empty()) return whole.dump();
    std::string result = whole["result"].dump();
    result.pop_back();  // the closing brace
    for (const auto& [name, text] : reply.rawResult)
        result += (result.size() > 1 ? "," : "") + nlohmann::json(name).dump() + ":" + *text;
    return "{\"info\":" + whole["info"].dump() + ",\"result\":" + result + "}}";
}

}  // namespace

ActionDispatcher::ActionDispatcher(Store& store, const GameRules& rules)
    : store_(store), rules_(rules), limits_(rules.settings().limits) {
    AccountActions::registerAll(table_);
    SaveAction::registerAll(table_);
    ShopActions::registerAll(table_);
    SocialActions::registerAll(table_);
    RankActions::registerAll(table_);
    VersionAction::registerAll(table_);
}

nlohmann::json ActionDispatcher::failure(const char* code, const std::string& message,
                                         int64_t now) {
    return replyJson(ActionReply::refused(code, message), "", now);
}

std::string ActionDispatcher::handle(const std::string& envelopeJson,
                                     const ActionContext& context) const {
    auto envelope = nlohmann::json::parse(envelopeJson, nullptr, false);
    if (envelope.is_discarded()) {
        if (context.outcome) context.outcome->errcode = errcode::kFormat;
        return failure(errcode::kFormat, "the envelope is not JSON", context.now).dump();
    }
    std::string ucode;
    ActionReply reply = answer(envelope, context, ucode);
    return replyText(reply, ucode, context.now);
}

nlohmann::json ActionDispatcher::handle(const nlohmann::json& envelope,
                                        const ActionContext& context) const {
    std::string ucode;
    ActionReply reply = answer(envelope, context, ucode);
    nlohmann::json whole = replyJson(reply, ucode, context.now);
    for (const auto& [name, text] : reply.rawResult)
        whole["result"][name] = nlohmann::json::parse(*text);
    return whole;
}

ActionReply ActionDispatcher::answer(const nlohmann::json& envelope, const ActionContext& context,
                                     std::string& ucode) const {
    std::string flag;
    ActionReply reply;
    try {
        if (!envelope.is_object() || !envelope.contains("info") || !envelope["info"].is_object())
            throw ActionError(errcode::kFormat, "the envelope has no info object");
        const auto& info = envelope["info"];
        if (!info.contains("flag") || !info["flag"].is_string())
            throw ActionError(errcode::kFormat, "info.flag is missing");
        flag = info["flag"].get<std::string>();
        const ActionEntry* entry = table_.find(flag);
        if (!entry || entry->endpoint != context.endpoint)
            throw ActionError(errcode::kAction,
                              "no action \"" + Utf8::prefix(flag, kFlagShown) + "\" here");
        static const nlohmann::json empty = nlohmann::json::object();
        const auto& value =
            envelope.contains("value") && !envelope["value"].is_null() ? envelope["value"] : empty;
        if (!value.is_object()) throw ActionError(errcode::kFormat, "value is not an object");
        reply = serve(*entry, info, value, context, ucode);
    } catch (const ActionError& error) {
        reply = ActionReply::refused(error.code(), error.what());
    } catch (const std::exception& error) {
        // Database failures and the like: logged here, never shown to the phone.
        std::cerr << "tolka-server: action " << Utf8::prefix(flag, kFlagShown)
                  << " failed: " << error.what() << "\n";
        reply = ActionReply::refused(errcode::kServer, "the server could not serve this request");
    }
    if (!reply.ucode.empty()) ucode = reply.ucode;
    if (context.outcome) *context.outcome = {Utf8::prefix(flag, kFlagShown), ucode, reply.errcode};
    return reply;
}

ActionReply ActionDispatcher::serve(const ActionEntry& entry, const nlohmann::json& info,
                                    const nlohmann::json& value, const ActionContext& context,
                                    std::string& ucode) const {
    std::optional<int64_t> accountId;
    std::string token;
    if (entry.access == ActionEntry::Access::Account) {
        if (info.contains("ucode") && info["ucode"].is_string())
            accountId = CustomerNumber::parse(info["ucode"].get<std::string>());
        if (!accountId) throw ActionError(errcode::kAuth, "info.ucode is not a customer number");
        if (info.contains("token") && info["token"].is_string())
            token = info["token"].get<std::string>();
        ucode = CustomerNumber::format(*accountId);
    }
    RequestFields fields(value);
    ActionReply reply;
    std::optional<Account> stored;  // the caller's account before the action, once trusted
    auto work = [&](StoreTx& tx) {
        stored.reset();
        std::optional<Account> account;
        if (accountId) {
            account = tx.lockAccount(*accountId);
            if (!account || !SessionToken::matches(token, account->tokenHash))
                throw ActionError(errcode::kAuth, "unknown account or wrong token");
            stored = account;
        }
        ActionCall call{tx, account ? &*account : nullptr, fields, context, rules_, limits_};
        reply = entry.run(call);
        if (account && reply.ok() && entry.mode == ActionEntry::Mode::Write)
            tx.updateAccount(*account, *stored);
    };
    bool withTotals = entry.refusals == ActionEntry::Refusals::WithTotals;
    try {
        if (entry.mode == ActionEntry::Mode::Write) {
            store_.write(work);
        } else {
            store_.read(work);
        }
    } catch (const ActionError& error) {
        if (!withTotals || !stored) throw;
        reply = ActionReply::refused(error.code(), error.what());
    }
    // A refusal changed nothing, so the totals stored before it are the account's totals.
    if (withTotals && stored && !reply.ok()) reply.result = PlayerRecord::totals(*stored);
    return reply;
}

}  // namespace tolka::server
