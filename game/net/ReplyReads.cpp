/*
 * Holds, by action flag, which members of a JSON reply the client reads and as what kind, and
 * tests replies against those lists. Two tables, built on first use, give the field lists: one for
 * the full reply, one for the totals alone. A test takes such a list, cuts each pointer into
 * steps, walks them down from the reply's root and collects the paths that fail. The lenient test
 * passes when nothing was collected; the strict one hands the paths back. Both use the same walk
 * and differ only in how they judge an Int.
 */
#include "game/net/ReplyReads.h"

#include <charconv>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

namespace tolka {

namespace {

using Fields = std::vector<ReadField>;

// Each name is glued straight onto the prefix, so a prefix has to end in "/": "/result/" and
// "gold" give "/result/gold".
Fields under(const std::string& prefix, std::initializer_list<std::pair<const char*, Reads>> list) {
    Fields fields;
    for (const auto& [name, as] : list) fields.push_back({prefix + name, as});
    return fields;
}

// Keeps the order of the parts and drops no duplicates; a pointer named in two parts would be
// checked twice.
Fields joined(std::initializer_list<Fields> parts) {
    Fields all;
    for (const Fields& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Fields loadFields() {
    Fields fields = under("/result/", {{"level", Reads::Int},
                                       {"exp", Reads::Int},
                                       {"gold", Reads::Int},
                                       {"ruby", Reads::Int},
                                       {"full_time", Reads::Int},
                                       {"plus", Reads::Int},
                                       {"slot0", Reads::Int},
                                       {"slot1", Reads::Int},
                                       {"char_level", Reads::Text}});
    // Gives stage0 to stage9, as the item loop below gives item0 to item7. Each one is required,
    // so a reply lacking a single stage fails the check.
    for (int i = 0; i < 10; ++i)
        fields.push_back({"/result/stage" + std::to_string(i), Reads::Int});
    fields.push_back({"/result/suvstage", Reads::Int});
    for (int i = 0; i < 8; ++i) fields.push_back({"/result/item" + std::to_string(i), Reads::Int});
    // An empty quest list passes, because the "*" pointers then have no element to test. If quest
    // is missing or is no array, all three quest pointers fail on it and "/result/quest" is
    // reported three times.
    fields.push_back({"/result/quest", Reads::List});
    fields.push_back({"/result/quest/*/type", Reads::Text});
    fields.push_back({"/result/quest/*/play_date", Reads::Int});
    fields.push_back({"/result/mobile", Reads::Text});
    return fields;
}

// Both kinds of ranking share the row members. Friend rankings add mobile and berryYN to each row
// and a berry_list beside the rows; the others add nick and the first entry of myrank.
Fields rankFields(bool friends) {
    Fields fields = under("/result/", {{"flag", Reads::Text}, {"rank", Reads::List}});
    const Fields rows = under("/result/rank/*/", {{"id", Reads::Text},
                                                  {"score", Reads::Int},
                                                  {"level", Reads::Int},
                                                  {"thumb", Reads::Text},
                                                  {"avatar", Reads::Int}});
    fields.insert(fields.end(), rows.begin(), rows.end());
    if (friends) {
        return joined(
            {fields, under("/result/rank/*/", {{"mobile", Reads::Text}, {"berryYN", Reads::Text}}),
             under("/result/", {{"berry_list", Reads::List}}),
             under("/result/berry_list/*/", {{"r_custno", Reads::Text}})});
    }
    // In an array the "0" step needs an element at index 0, so an empty myrank fails, whereas an
    // empty rank list passes.
    return joined({fields, under("/result/rank/*/", {{"nick", Reads::Text}}),
                   under("/result/myrank/0/", {{"rank", Reads::Int}, {"score", Reads::Int}})});
}

// Built on the first call and not changed afterwards, so references into it stay valid while the
// program runs. std::less<> lets find take a string_view without building a std::string.
const std::map<std::string, Fields, std::less<>>& table() {
    static const std::map<std::string, Fields, std::less<>> reads = {
        {"verchk", under("/result/", {{"version", Reads::Number}})},
        {"ustate", joined({under("/result/", {{"user_state", Reads::Int}}),
                           under("/info/", {{"ucode", Reads::Text}, {"token", Reads::Text}})})},
        {"load", loadFields()},
        {"save", under("/result/", {{"gold", Reads::Int}, {"ruby", Reads::Int}})},
        {"start", under("/result/", {{"gold", Reads::Int},
                                     {"ruby", Reads::Int},
                                     {"full_time", Reads::Int},
                                     {"plus", Reads::Int}})},
        {"continue", under("/result/", {{"gold", Reads::Int}, {"ruby", Reads::Int}})},
        {"berry", under("/result/",
                        {{"ruby", Reads::Int}, {"full_time", Reads::Int}, {"plus", Reads::Int}})},
        {"buyslot", under("/result/", {{"ruby", Reads::Int}, {"slot", Reads::Int}})},
        {"buychar",
         under("/result/",
               {{"gold", Reads::Int}, {"ruby", Reads::Int}, {"char_level", Reads::Text}})},
        {"charge", under("/result/", {{"ruby", Reads::Int}, {"gold", Reads::Int}})},
        {"rubyinfo", under("/result/", {{"ruby", Reads::Int}})},
        {"evt",
         joined({under("/info/", {{"svrtime", Reads::Int}}), under("/", {{"result", Reads::List}}),
                 under("/result/*/", {{"type", Reads::Text},
                                      {"sdate", Reads::Int},
                                      {"edate", Reads::Int},
                                      {"desc", Reads::Text},
                                      {"banner_k", Reads::Text},
                                      {"banner_e", Reads::Text},
                                      {"data", Reads::Text}})})},
        {"attend", under("/result/", {{"attend", Reads::Int}})},
        {"friend_list", joined({under("/result/", {{"list", Reads::List}}),
                                under("/result/list/*/", {{"mobile", Reads::Text},
                                                          {"mis_stage", Reads::Int},
                                                          {"user_thumb", Reads::Text}})})},
        {"mail_list", joined({under("/result/", {{"list", Reads::List}}),
                              under("/result/list/*/", {{"seqnum", Reads::Int},
                                                        {"s_custno", Reads::Text},
                                                        {"nick", Reads::Text},
                                                        {"type", Reads::Text},
                                                        {"data", Reads::Int}})})},
        {"get_mail", under("/result/", {{"ruby", Reads::Int},
                                        {"gold", Reads::Int},
                                        {"full_time", Reads::Int},
                                        {"plus", Reads::Int},
                                        {"char_level", Reads::Text}})},
        {"rank_week", rankFields(false)},
        {"rank_mis_total", rankFields(false)},
        {"rank_friend", rankFields(true)},
        {"rank_mis_friend", rankFields(true)},
    };
    return reads;
}

// Lists only balances, not what else an action's reply brings: buyslot leaves out slot, and
// buychar and get_mail leave out char_level, which the main table requires.
const std::map<std::string, Fields, std::less<>>& totalsTable() {
    // These two lists come before the map because its initialiser copies them; local statics are
    // initialised in the order control reaches them.
    static const Fields goldRuby = under("/result/", {{"gold", Reads::Int}, {"ruby", Reads::Int}});
    static const Fields berries =
        under("/result/", {{"full_time", Reads::Int}, {"plus", Reads::Int}});
    static const std::map<std::string, Fields, std::less<>> totals = {
        {"save", goldRuby},
        {"start", joined({goldRuby, berries})},
        {"continue", goldRuby},
        {"berry", joined({under("/result/", {{"ruby", Reads::Int}}), berries})},
        {"buyslot", under("/result/", {{"ruby", Reads::Int}})},
        {"buychar", goldRuby},
        {"charge", goldRuby},
        {"get_mail", joined({goldRuby, berries})},
    };
    return totals;
}

// Trims spaces at both ends, then demands that from_chars use up all the rest. " 42 " and "-7"
// pass; "4 2" and "5.0" fail because parsing stops early, and "+5" because from_chars takes no
// plus sign.
bool integralText(const std::string& text) {
    long long value = 0;
    std::size_t begin = text.find_first_not_of(' ');
    std::size_t end = text.find_last_not_of(' ');
    // Empty or all-space text has to leave here, since npos would otherwise go into the pointer
    // arithmetic below.
    if (begin == std::string::npos) return false;
    const char* first = text.data() + begin;
    // end is the index of the last character kept, so one is added to get the past-the-end
    // pointer. For " 42 " begin is 1 and end is 2, a range of two characters.
    const char* last = text.data() + end + 1;
    const auto [ptr, error] = std::from_chars(first, last, value);
    return error == std::errc() && ptr == last;
}

// One cursor, at, moves forward over sign, whole part, fraction and exponent in turn. Spaces are
// not skipped as in integralText, so " 1.2" fails.
bool decimalText(const std::string& text) {
    // -12, 0.5, 1e3: digits with an optional sign, fraction and exponent (std::from_chars of a
    // double is missing from some standard libraries the game builds with)
    std::size_t at = 0;
    // Moves the shared cursor over a run of digits and tells whether there was at least one.
    auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at > from;
    };
    if (at < text.size() && text[at] == '-') ++at;
    bool whole = digits();
    bool fraction = false;
    if (at < text.size() && text[at] == '.') {
        ++at;
        fraction = digits();
    }
    // Digits on one side of the point are enough: "5." and ".5" pass, "." and "-" do not.
    if (!whole && !fraction) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        // An exponent mark needs digits after it, so "1e" and "1e+" fail.
        if (!digits()) return false;
    }
    // Anything left over refuses the text: "1.2.3" stops at the second point, with 3 of its 5
    // characters used.
    return at == text.size();
}

// The lenient view of an Int. A JSON number must be whole and within 32 bits, so 3000000000 and
// 5.5 both fail; a string is judged by integralText.
bool fitsInt(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const long long n = value.get<long long>();
        return n >= INT32_MIN && n <= INT32_MAX;
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        return std::isfinite(d) && d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX;
    }
    return value.is_string() && integralText(value.get<std::string>());
}

// strict matters for Int alone: "12" and 12.0 pass the lenient test but not the strict one. A
// Number may be decimal text in both modes.
bool readable(const nlohmann::json& value, Reads as, bool strict) {
    switch (as) {
        case Reads::Int:
            return strict ? value.is_number_integer() : fitsInt(value);
        case Reads::Number:
            return value.is_number() ||
                   (value.is_string() && decimalText(value.get<std::string>()));
        case Reads::Text:
            return value.is_string();
        case Reads::List:
            return value.is_array();
        case Reads::Object:
            return value.is_object();
    }
    return false;
}

// Walks the pointer's steps; a "*" step checks every element. Reports each failing path.
void check(const nlohmann::json& node, const std::vector<std::string>& steps, std::size_t at,
           const std::string& path, Reads as, bool strict, std::vector<std::string>& failures) {
    // With all steps used up, node is the member itself; only here is its kind tested.
    if (at == steps.size()) {
        if (!readable(node, as, strict)) failures.push_back(path);
        return;
    }
    const std::string& step = steps[at];
    if (step == "*") {
        if (!node.is_array()) {
            // There are no elements to index, so the path of the value that should have been an
            // array is reported.
            failures.push_back(path);
            return;
        }
        // The element's index goes into the path, so a bad seqnum in the third row is reported as
        // "/result/list/2/seqnum". An empty array adds no failure.
        for (std::size_t i = 0; i < node.size(); ++i)
            check(node[i], steps, at + 1, path + "/" + std::to_string(i), as, strict, failures);
        return;
    }
    if (node.is_object()) {
        const auto it = node.find(step);
        // The walk ends at the first missing step: a reply without result reports "/result", not
        // the member below it.
        if (it == node.end()) {
            failures.push_back(path + "/" + step);
            return;
        }
        check(*it, steps, at + 1, path + "/" + step, as, strict, failures);
        return;
    }
    // Outside an object the step has to be an array index: all of it must parse as a number, and
    // that number must be below the size. A scalar met with steps still to go also falls through
    // to the failure at the end.
    std::size_t index = 0;
    const auto [ptr, error] = std::from_chars(step.data(), step.data() + step.size(), index);
    if (node.is_array() && error == std::errc() && ptr == step.data() + step.size() &&
        index < node.size()) {
        check(node[index], steps, at + 1, path + "/" + step, as, strict, failures);
        return;
    }
    failures.push_back(path + "/" + step);
}

std::vector<std::string> stepsOf(const std::string& pointer) {
    std::vector<std::string> steps;
    std::size_t from = 1;
    while (from <= pointer.size()) {
        const std::size_t to = pointer.find('/', from);
        steps.push_back(
            pointer.substr(from, to == std::string::npos ? std::string::npos : to - from));
        if (to == std::string::npos) break;
        from = to + 1;
    }
    return steps;
}

// Walks every field from the root on its own, so the failures come in the order of the field list.
std::vector<std::string> failuresOf(const nlohmann::json& reply, const Fields& fields,
                                    bool strict) {
    std::vector<std::string> failures;
    for (const ReadField& field : fields)
        check(reply, stepsOf(field.pointer), 0, "", field.as, strict, failures);
    return failures;
}

}  // namespace

// Returns a reference into the static table or to a shared empty list, so nothing is copied. An
// empty list makes holds true for any reply, so an unknown flag passes the check.
const std::vector<ReadField>& ReplyReads::of(std::string_view flag) {
    static const Fields none;
    const auto it = table().find(flag);
    return it == table().end() ? none : it->second;
}

const std::vector<ReadField>& ReplyReads::totalsOf(std::string_view flag) {
    static const Fields none;
    const auto it = totalsTable().find(flag);
    return it == totalsTable().end() ? none : it->second;
}

// The map is ordered by key, so the names come out sorted.
std::vector<std::string> ReplyReads::actions() {
    std::vector<std::string> names;
    for (const auto& entry : table()) names.push_back(entry.first);
    return names;
}

bool ReplyReads::holds(const nlohmann::json& reply, const std::vector<ReadField>& fields) {
    return failuresOf(reply, fields, false).empty();
}

std::vector<std::string> ReplyReads::mismatches(const nlohmann::json& reply,
                                                const std::vector<ReadField>& fields) {
    return failuresOf(reply, fields, true);
}

}  // namespace tolka
