/*
 * Answers requests for pictures in one folder. serve takes the name after the URL prefix, passes
 * it through isSafeName, and only then builds a path and checks the file's kind and size before
 * reading it whole into the response. A failed check gives a 404.
 */
#include "server/web/PictureFolder.h"

#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace tolka::server {
namespace {

constexpr std::uintmax_t kMaxPictureBytes = 8 * 1024 * 1024;
// Counted in bytes, extension included.
constexpr std::size_t kMaxNameLength = 128;

struct PictureType {
    const char* extension;
    const char* mediaType;
};

constexpr std::array<PictureType, 5> kTypes = {{{".png", "image/png"},
                                                {".jpg", "image/jpeg"},
                                                {".jpeg", "image/jpeg"},
                                                {".gif", "image/gif"},
                                                {".webp", "image/webp"}}};

// Compares the end of the name with each extension, case included: "cat.png" matches, "cat.PNG"
// and a bare ".png" do not.
const PictureType* typeOf(const std::string& name) {
    for (const auto& type : kTypes) {
        const std::string extension = type.extension;
        if (name.size() > extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
            return &type;
        }
    }
    return nullptr;
}

}  // namespace

PictureFolder::PictureFolder(std::filesystem::path folder, std::string urlPrefix)
    : folder_(std::move(folder)), urlPrefix_(std::move(urlPrefix)) {}

bool PictureFolder::isSafeName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameLength || name[0] == '.') return false;
    if (name.find("..") != std::string::npos) return false;
    // The allowed set has no slash, backslash, percent sign or colon, so an accepted name is a
    // single path component.
    for (unsigned char c : name) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (!allowed) return false;
    }
    return typeOf(name) != nullptr;
}

HttpResponse PictureFolder::serve(const HttpRequest& request) const {
    // Expects a path that starts with urlPrefix_. A shorter path makes substr throw.
    const std::string name = request.path.substr(urlPrefix_.size());
    if (folder_.empty() || !isSafeName(name)) return HttpResponse::error(404);

    // Only plain files: a link placed in the folder could point anywhere.
    const std::filesystem::path file = folder_ / name;
    std::error_code error;
    // Examines the entry itself, without following a link, so a link to a regular file is refused
    // too.
    const auto status = std::filesystem::symlink_status(file, error);
    if (error || !std::filesystem::is_regular_file(status)) return HttpResponse::error(404);
    const auto size = std::filesystem::file_size(file, error);
    // Checked before reading because the whole picture is held in memory.
    if (error || size > kMaxPictureBytes) return HttpResponse::error(404);

    std::ifstream in(file, std::ios::binary);
    if (!in) return HttpResponse::error(404);
    HttpResponse response;
    // The pointer cannot be null here, since isSafeName accepts only names for which typeOf finds
    // a type.
    response.contentType = typeOf(name)->mediaType;
    response.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    response.headers.emplace_back("Cache-Control", "public, max-age=86400");
    return response;
}

}  // namespace tolka::server
