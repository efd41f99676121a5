#include "server/actions/ActionDispatcher.h"

#include <future>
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

// Thrown out of the transaction when an action answers with a refusal, so that whatever it
// wrote before refusing (ledger rows, taken mail) is rolled back with it.
struct Refused {};

nlohmann::json infoJson(const ActionReply& reply, const std::string& ucode, int64_t now) {
    nlohmann::json info = {{"errcode", reply.errcode}, {"svrtime", now}};
    if (!ucode.empty()) info["ucode"] = ucode;
    if (!reply.token.empty()) info["token"] = reply.token;
    if (!reply.message.empty()) info["errmsg"] = reply.message;
    return info;
}

nlohmann::json replyJson(const ActionReply& reply, const std::string& ucode, int64_t now) {
    return {{"info", infoJson(reply, ucode, now)}, {"result", reply.result}};
}

// The reply as text, written piece by piece rather than through a copy of the result: the
// same bytes as replyJson's dump ("info" sorts first), with the members given as text written
// into result as they are.
std::string replyText(const ActionReply& reply, const std::string& ucode, int64_t now) {
    std::string text = "{\"info\":" + infoJson(reply, ucode, now).dump() + ",\"result\":";
    text += reply.result.dump();
    if (!reply.rawResult.empty()) {
        text.pop_back();  // the result's closing brace
        bool first = reply.result.empty();
        for (const auto& [name, raw] : reply.rawResult) {
            if (!first) text += ',';
            first = false;
            text += nlohmann::json(name).dump();
            text += ':';
            text += *raw;
        }
        text += '}';
    }
    text += '}';
    return text;
}

}  // namespace

ActionDispatcher::ActionDispatcher(Store& store, const GameRules& rules, ActionTable table)
    : store_(store), rules_(rules), table_(std::move(table)), limits_(rules.settings().limits) {}

ActionTable ActionDispatcher::gameActions() {
    ActionTable table;
    AccountActions::registerAll(table);
    SaveAction::registerAll(table);
    ShopActions::registerAll(table);
    SocialActions::registerAll(table);
    RankActions::registerAll(table);
    VersionAction::registerAll(table);
    return table;
}

nlohmann::json ActionDispatcher::failure(const char* code, const std::string& message,
                                         int64_t now) {
    return replyJson(ActionReply::refused(code, message), "", now);
}

// One envelope being served, kept until its reply is made.
struct ActionDispatcher::Call {
    nlohmann::json envelope;
    ActionContext context;
    Finish done;
    std::string flag, ucode, token;
    const ActionEntry* entry = nullptr;
    std::optional<int64_t> accountId;
    std::optional<RequestFields> fields;
    ActionReply reply;
    std::optional<Account> stored;  // the caller's account before the action, once trusted
};

void ActionDispatcher::handleLater(const std::string& envelopeJson, const ActionContext& context,
                                   Answer answer) const {
    auto envelope = nlohmann::json::parse(envelopeJson, nullptr, false);
    if (envelope.is_discarded()) {
        if (context.outcome) context.outcome->errcode = errcode::kFormat;
        answer(failure(errcode::kFormat, "the envelope is not JSON", context.now).dump());
        return;
    }
    serve(std::move(envelope), context,
          [answer = std::move(answer), now = context.now](ActionReply& reply,
                                                          const std::string& ucode) {
              answer(replyText(reply, ucode, now));
          });
}

std::string ActionDispatcher::handle(const std::string& envelopeJson,
                                     const ActionContext& context) const {
    std::promise<std::string> reply;
    handleLater(envelopeJson, context, [&reply](std::string text) { reply.set_value(std::move(text)); });
    return reply.get_future().get();
}

nlohmann::json ActionDispatcher::handle(const nlohmann::json& envelope,
                                        const ActionContext& context) const {
    std::promise<nlohmann::json> whole;
    serve(envelope, context, [&](ActionReply& reply, const std::string& ucode) {
        nlohmann::json json = replyJson(reply, ucode, context.now);
        for (const auto& [name, text] : reply.rawResult)
            json["result"][name] = nlohmann::json::parse(*text);
        whole.set_value(std::move(json));
    });
    return whole.get_future().get();
}

void ActionDispatcher::serve(nlohmann::json envelope, const ActionContext& context,
                             Finish done) const {
    auto call = std::make_shared<Call>();
    call->envelope = std::move(envelope);
    call->context = context;
    call->done = std::move(done);
    try {
        begin(*call);
        auto work = [this, call](StoreTx& tx) { runInside(*call, tx); };
        if (call->entry->mode == ActionEntry::Mode::Write) {
            // The event thread goes back to its connections; the reply follows the commit.
            store_.writeLater(work, [this, call](std::exception_ptr error) { finish(*call, error); });
            return;
        }
        store_.read(work);
    } catch (...) {
        finish(*call, std::current_exception());
        return;
    }
    finish(*call, nullptr);
}

// What can be checked before the store: the envelope's shape, the action, the caller's number.
void ActionDispatcher::begin(Call& call) const {
    const auto& envelope = call.envelope;
    if (!envelope.is_object() || !envelope.contains("info") || !envelope["info"].is_object())
        throw ActionError(errcode::kFormat, "the envelope has no info object");
    const auto& info = envelope["info"];
    if (!info.contains("flag") || !info["flag"].is_string())
        throw ActionError(errcode::kFormat, "info.flag is missing");
    call.flag = info["flag"].get<std::string>();
    const ActionEntry* entry = table_.find(call.flag);
    if (!entry || entry->endpoint != call.context.endpoint)
        throw ActionError(errcode::kAction,
                          "no action \"" + Utf8::prefix(call.flag, kFlagShown) + "\" here");
    static const nlohmann::json empty = nlohmann::json::object();
    const auto& value =
        envelope.contains("value") && !envelope["value"].is_null() ? envelope["value"] : empty;
    if (!value.is_object()) throw ActionError(errcode::kFormat, "value is not an object");
    if (entry->access == ActionEntry::Access::Account) {
        if (info.contains("ucode") && info["ucode"].is_string())
            call.accountId = CustomerNumber::parse(info["ucode"].get<std::string>());
        if (!call.accountId)
            throw ActionError(errcode::kAuth, "info.ucode is not a customer number");
        if (info.contains("token") && info["token"].is_string())
            call.token = info["token"].get<std::string>();
        call.ucode = CustomerNumber::format(*call.accountId);
    }
    call.fields.emplace(value);
    call.entry = entry;
}

// The action inside its transaction, which may run more than once.
void ActionDispatcher::runInside(Call& call, StoreTx& tx) const {
    call.stored.reset();
    std::optional<Account> account;
    if (call.accountId) {
        account = tx.lockAccount(*call.accountId);
        if (!account || !SessionToken::matches(call.token, account->tokenHash))
            throw ActionError(errcode::kAuth, "unknown account or wrong token");
        call.stored = account;
    }
    ActionCall action{tx,     account ? &*account : nullptr, *call.fields, call.context, rules_,
                      limits_};
    call.reply = call.entry->run(action);
    if (!call.reply.ok()) throw Refused{};
    if (account && call.entry->mode == ActionEntry::Mode::Write)
        tx.updateAccount(*account, *call.stored);
}

void ActionDispatcher::finish(Call& call, std::exception_ptr error) const {
    ActionReply reply;
    bool refusal = true;  // a refusal changed nothing: the totals stored before it stand
    if (!error) {
        reply = std::move(call.reply);
    } else {
        try {
            std::rethrow_exception(error);
        } catch (const Refused&) {
            reply = std::move(call.reply);
        } catch (const ActionError& failure) {
            reply = ActionReply::refused(failure.code(), failure.what());
        } catch (const std::exception& failure) {
            // Database failures and the like: logged here, never shown to the phone.
            std::cerr << "tolka-server: action " << Utf8::prefix(call.flag, kFlagShown)
                      << " failed: " << failure.what() << "\n";
            reply = ActionReply::refused(errcode::kServer, "the server could not serve this request");
            refusal = false;
        }
    }
    if (refusal && !reply.ok() && call.entry &&
        call.entry->refusals == ActionEntry::Refusals::WithTotals && call.stored)
        reply.result = PlayerRecord::totals(*call.stored);
    std::string ucode = !reply.ucode.empty() ? reply.ucode : call.ucode;
    if (call.context.outcome)
        *call.context.outcome = {Utf8::prefix(call.flag, kFlagShown), ucode, reply.errcode};
    call.done(reply, ucode);
}

}  // namespace tolka::server
