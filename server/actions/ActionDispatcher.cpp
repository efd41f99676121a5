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
#include "server/util/JsonReader.h"
#include "server/util/SessionToken.h"
#include "server/util/Utf8.h"

namespace tolka::server {
namespace {

// How much of an unknown flag goes into a message or a log line.
constexpr std::size_t kFlagShown = 40;

// Thrown out of the transaction when an action answers with a refusal, so that whatever it
// wrote before refusing (ledger rows, taken mail) is rolled back with it.
struct Refused {};

using simdjson::dom::element;
using simdjson::dom::object;

const char* parseFailure(simdjson::error_code error) {
    switch (error) {
        case simdjson::DEPTH_ERROR:
            return "the envelope is nested too deeply";
        case simdjson::NUMBER_ERROR:
            return "the envelope holds a malformed number or one beyond 64 bits";
        default:
            return "the envelope is not JSON";
    }
}

// A member of the envelope or of its info, absent when missing or null. Given twice it is
// refused: JSON libraries differ in which of the two they take.
std::optional<element> envelopeMember(object from, std::string_view name, const char* shown) {
    bool twice = false;
    auto found = RequestFields::member(from, name, twice);
    if (twice)
        throw ActionError(errcode::kFormat, std::string("the envelope gives ") + shown + " twice");
    return found;
}

std::optional<std::string_view> textMember(object from, std::string_view name, const char* shown) {
    auto found = envelopeMember(from, name, shown);
    std::string_view text;
    if (!found || found->get_string().get(text)) return std::nullopt;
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

std::string ActionDispatcher::replyText(ActionReply reply, const std::string& ucode, int64_t now) {
    std::string text = reply.result.release();
    if (text.size() == ActionReply::kStart.size()) text += "{}";
    text += ",\"info\":";
    JsonWriter info(std::move(text));
    info.beginObject().member("errcode", reply.errcode).member("svrtime", now);
    if (!ucode.empty()) info.member("ucode", ucode);
    if (!reply.token.empty()) info.member("token", reply.token);
    if (!reply.message.empty()) info.member("errmsg", reply.message);
    info.endObject();
    text = info.release();
    text += '}';
    return text;
}

std::string ActionDispatcher::failure(const char* code, const std::string& message, int64_t now) {
    return replyText(ActionReply::refused(code, message), "", now);
}

// One envelope being served, kept until its reply is made.
struct ActionDispatcher::Call {
    simdjson::padded_string envelope;
    JsonReader::Stamp parsed;  // the parse that fields reads from
    ActionContext context;
    Answer answer;
    std::string flag, ucode, token;
    const ActionEntry* entry = nullptr;
    std::optional<int64_t> accountId;
    RequestFields fields;
    ActionReply reply;
    std::optional<Account> stored;  // the caller's account before the action, once trusted
};

void ActionDispatcher::handleLater(std::string_view envelopeJson, const ActionContext& context,
                                   Answer answer) const {
    auto call = std::make_shared<Call>();
    call->envelope = simdjson::padded_string(envelopeJson);
    call->context = context;
    call->answer = std::move(answer);
    try {
        begin(*call);
        auto work = [this, call](StoreTx& tx) { runInside(*call, tx); };
        if (call->entry->mode == ActionEntry::Mode::Write) {
            // The event thread goes back to its connections; the reply follows the commit.
            store_.writeLater(work,
                              [this, call](std::exception_ptr error) { finish(*call, error); });
            return;
        }
        store_.read(work);
    } catch (...) {
        finish(*call, std::current_exception());
        return;
    }
    finish(*call, nullptr);
}

std::string ActionDispatcher::handle(std::string_view envelopeJson,
                                     const ActionContext& context) const {
    std::promise<std::string> reply;
    handleLater(envelopeJson, context,
                [&reply](std::string text) { reply.set_value(std::move(text)); });
    return reply.get_future().get();
}

namespace {

// Parses the envelope on the calling thread and points fields at its value member; returns its
// info member. The thread's parser holds what fields reads until that thread parses again.
object readEnvelope(const simdjson::padded_string& text, JsonReader::Stamp& parsed,
                    RequestFields& fields) {
    element root;
    if (auto error = JsonReader::parse(text, root, parsed))
        throw ActionError(errcode::kFormat, parseFailure(error));
    object envelope, info;
    std::optional<element> found;
    if (root.get_object().get(envelope) || !(found = envelopeMember(envelope, "info", "info")) ||
        found->get_object().get(info))
        throw ActionError(errcode::kFormat, "the envelope has no info object");
    object value;
    if (auto given = envelopeMember(envelope, "value", "value")) {
        if (given->get_object().get(value))
            throw ActionError(errcode::kFormat, "value is not an object");
        fields = RequestFields(value);
    } else {
        fields = RequestFields();
    }
    return info;
}

}  // namespace

// What can be checked before the store: the envelope's shape, the action, the caller's number.
void ActionDispatcher::begin(Call& call) const {
    object info = readEnvelope(call.envelope, call.parsed, call.fields);
    auto flag = textMember(info, "flag", "info.flag");
    if (!flag) throw ActionError(errcode::kFormat, "info.flag is missing");
    call.flag = *flag;
    const ActionEntry* entry = table_.find(call.flag);
    if (!entry || entry->endpoint != call.context.endpoint)
        throw ActionError(errcode::kAction,
                          "no action \"" + Utf8::prefix(call.flag, kFlagShown) + "\" here");
    if (entry->access == ActionEntry::Access::Account) {
        if (auto ucode = textMember(info, "ucode", "info.ucode"))
            call.accountId = CustomerNumber::parse(std::string(*ucode));
        if (!call.accountId)
            throw ActionError(errcode::kAuth, "info.ucode is not a customer number");
        if (auto token = textMember(info, "token", "info.token")) call.token = *token;
        call.ucode = CustomerNumber::format(*call.accountId);
    }
    call.entry = entry;
}

// The action inside its transaction, which may run more than once.
void ActionDispatcher::runInside(Call& call, StoreTx& tx) const {
    call.stored.reset();
    // A write runs on the store's thread, whose parser has read other requests meanwhile.
    if (!JsonReader::current(call.parsed)) readEnvelope(call.envelope, call.parsed, call.fields);
    std::optional<Account> account;
    if (call.accountId) {
        account = tx.lockAccount(*call.accountId);
        if (!account || !SessionToken::matches(call.token, account->tokenHash))
            throw ActionError(errcode::kAuth, "unknown account or wrong token");
        call.stored = account;
    }
    ActionCall action{tx,     account ? &*account : nullptr, call.fields, call.context, rules_,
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
            reply =
                ActionReply::refused(errcode::kServer, "the server could not serve this request");
            refusal = false;
        }
    }
    if (refusal && !reply.ok() && call.entry &&
        call.entry->refusals == ActionEntry::Refusals::WithTotals && call.stored) {
        reply.result = JsonWriter(std::string(ActionReply::kStart));
        reply.result.beginObject();
        PlayerRecord::totals(reply.result, *call.stored);
        reply.result.endObject();
    }
    std::string ucode = !reply.ucode.empty() ? reply.ucode : call.ucode;
    if (call.context.outcome)
        *call.context.outcome = {Utf8::prefix(call.flag, kFlagShown), ucode, reply.errcode};
    call.answer(replyText(std::move(reply), ucode, call.context.now));
}

}  // namespace tolka::server
