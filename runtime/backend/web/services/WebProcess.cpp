// Process in a page: there are no programs to start. What the runtime launches is always an
// opener followed by the address or the page to open, so a launch opens its last argument in a
// new tab: a web address as it is, a page written by the runtime (a form that posts itself) as
// the page's own contents.
#include <emscripten.h>

#include <fstream>
#include <iterator>

#include "runtime/system/Process.h"

namespace rt {
namespace {

// clang-format off
EM_JS(int, openInNewTab, (const char* address, const char* html, int htmlLength), {
    let target = UTF8ToString(address);
    if (htmlLength > 0) {
        const page = new Blob([HEAPU8.slice(html, html + htmlLength)], {type: 'text/html'});
        target = URL.createObjectURL(page);
    }
    return window.open(target, '_blank', 'noopener') ? 1 : 0;
});
// clang-format on

bool isWebAddress(const std::string& target) {
    return target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0;
}

}  // namespace

std::unique_ptr<Process> Process::start(const std::vector<std::string>&, bool) {
    return nullptr;
}

bool Process::launch(const std::vector<std::string>& argv) {
    if (argv.size() < 2) return false;
    const std::string& target = argv.back();
    if (isWebAddress(target)) return openInNewTab(target.c_str(), nullptr, 0) != 0;
    std::ifstream in(target, std::ios::binary);
    if (!in) return false;
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return !page.empty() &&
           openInNewTab("", page.data(), static_cast<int>(page.size())) != 0;
}

std::optional<std::string> Process::findExecutable(const std::string&) {
    return std::nullopt;
}

Process::~Process() = default;

bool Process::poll() {
    return true;
}

void Process::drain() {}

}  // namespace rt
