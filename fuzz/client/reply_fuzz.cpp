// Fuzzes how the client reads a server's reply: the input is the reply body. It is parsed the
// way the client parses it, checked against what every action reads, and every member the
// client reads is read with the lenient readers. Nothing may crash or throw.
#include <cstdint>
#include <string>

#include "game/net/ReplyReads.h"
#include "runtime/json/JsonRead.h"

namespace {

// Walks a JSON pointer of the reads tables, "*" standing for each element of an array.
void readAlong(const nlohmann::json& node, const std::string& pointer, std::size_t from) {
    if (from >= pointer.size()) return;
    const std::size_t next = pointer.find('/', from + 1);
    const std::string step =
        pointer.substr(from + 1, next == std::string::npos ? next : next - from - 1);
    if (step == "*") {
        if (!node.is_array()) return;
        for (const auto& element : node)
            readAlong(element, pointer, next == std::string::npos ? pointer.size() : next);
        return;
    }
    if (!node.is_object()) return;
    (void)rt::intOf(node, step);
    (void)rt::int64Of(node, step);
    (void)rt::numberOf(node, step);
    (void)rt::stringOf(node, step);
    (void)rt::boolOf(node, step);
    auto it = node.find(step);
    if (it != node.end() && next != std::string::npos) readAlong(*it, pointer, next);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto reply = rt::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    for (const std::string& flag : tolka::ReplyReads::actions()) {
        for (const auto* fields :
             {&tolka::ReplyReads::of(flag), &tolka::ReplyReads::totalsOf(flag)}) {
            (void)tolka::ReplyReads::holds(*reply, *fields);
            (void)tolka::ReplyReads::mismatches(*reply, *fields);
            for (const auto& field : *fields) readAlong(*reply, field.pointer, 0);
        }
    }
    return 0;
}
