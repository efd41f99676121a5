/*
 * Answers requests for files in one folder. serve strips the URL prefix, checks the remaining
 * name, tries a gzip copy if the request mentions gzip, and otherwise reads the file itself. Name,
 * type, size and read failures all end in the same 404, so the reply does not tell them apart.
 */
#include "server/web/FileFolder.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <utility>

namespace tolka::server {
namespace {

constexpr std::size_t kMaxNameLength = 128;

// The whole file when it is a plain file (a link placed in the folder could point anywhere)
// within the size limit.
std::optional<std::string> readPlainFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    std::error_code error;
    // symlink_status looks at the link itself, where status would follow it and report a regular
    // file at the far end.
    const auto status = std::filesystem::symlink_status(file, error);
    if (error || !std::filesystem::is_regular_file(status)) return std::nullopt;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > maxBytes) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Looks for the text "gzip" anywhere in the header value. Without the header the uncompressed file
// is used.
bool acceptsGzip(const HttpRequest& request) {
    auto it = request.headers.find("accept-encoding");
    return it != request.headers.end() && it->second.find("gzip") != std::string::npos;
}

}  // namespace

FileFolder::FileFolder(std::filesystem::path folder, std::string urlPrefix,
                       FileFolderOptions options)
    : folder_(std::move(folder)), urlPrefix_(std::move(urlPrefix)), options_(std::move(options)) {}

FileFolderOptions FileFolder::pictures() {
    FileFolderOptions options;
    options.types = {{".png", "image/png"},
                     {".jpg", "image/jpeg"},
                     {".jpeg", "image/jpeg"},
                     {".gif", "image/gif"},
                     {".webp", "image/webp"}};
    return options;
}

// Matches the end of the name, case included, so "a.PNG" does not match ".png". The name must be
// longer than the extension. The pointer refers into options_ and lives as long as this object.
const FileType* FileFolder::typeOf(const std::string& name) const {
    for (const auto& type : options_.types) {
        const std::string& extension = type.extension;
        if (name.size() > extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
            return &type;
        }
    }
    return nullptr;
}

bool FileFolder::isSafeName(const std::string& name) const {
    if (name.empty() || name.size() > kMaxNameLength || name[0] == '.') return false;
    if (name.find("..") != std::string::npos) return false;
    for (unsigned char c : name) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (!allowed) return false;
    }
    return typeOf(name) != nullptr;
}

HttpResponse FileFolder::serve(const HttpRequest& request) const {
    // The path must begin with urlPrefix_. Nothing here compares the two, and substr throws if the
    // path is shorter than the prefix.
    std::string name = request.path.substr(urlPrefix_.size());
    if (name.empty()) name = options_.indexName;
    if (folder_.empty() || !isSafeName(name)) return HttpResponse::error(404);

    HttpResponse response;
    std::optional<std::string> body;
    // The name was checked before ".gz" was added, so the compressed copy needs no entry in the
    // served types. The size limit applies to its compressed bytes.
    if (acceptsGzip(request)) body = readPlainFile(folder_ / (name + ".gz"), options_.maxBytes);
    if (body) {
        response.headers.emplace_back("Content-Encoding", "gzip");
    } else {
        body = readPlainFile(folder_ / name, options_.maxBytes);
        if (!body) return HttpResponse::error(404);
    }
    // The type comes from the requested name, so "a.js.gz" sent for "a.js" keeps the type of
    // ".js". isSafeName has already ensured that typeOf finds one.
    response.contentType = typeOf(name)->mediaType;
    response.body = std::move(*body);
    response.headers.emplace_back("Cache-Control", options_.cacheControl);
    // Sent with the plain file too, so a shared cache keeps the two encodings apart.
    response.headers.emplace_back("Vary", "Accept-Encoding");
    return response;
}

}  // namespace tolka::server
