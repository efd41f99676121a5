#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"

namespace tolka::server {

// A file extension the folder serves, with its media type.
struct FileType {
    std::string extension;  // ".png"
    std::string mediaType;  // "image/png"
};

// What a folder serves and how long clients may keep it.
struct FileFolderOptions {
    std::vector<FileType> types;
    std::uintmax_t maxBytes = 8 * 1024 * 1024;
    std::string cacheControl = "public, max-age=86400";
    std::string indexName;  // served for the bare prefix; "" for none
};

// Serves the files of one folder by bare file name. Names are checked strictly, so no request
// can reach a file outside the folder. A precompressed sibling "<name>.gz" is sent instead when
// the client accepts gzip.
class FileFolder {
  public:
    FileFolder(std::filesystem::path folder, std::string urlPrefix, FileFolderOptions options);

    // House-ad and promotion pictures.
    static FileFolderOptions pictures();

    // True for a plain file name of [A-Za-z0-9_.-], not starting with a dot, of a served type.
    bool isSafeName(const std::string& name) const;

    HttpResponse serve(const HttpRequest& request) const;

  private:
    const FileType* typeOf(const std::string& name) const;

    std::filesystem::path folder_;
    std::string urlPrefix_;
    FileFolderOptions options_;
};

}  // namespace tolka::server
