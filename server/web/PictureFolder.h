#pragma once

#include <filesystem>
#include <string>

#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"

namespace tolka::server {

// Serves the pictures of one folder by bare file name. Names are checked strictly, so no
// request can reach a file outside the folder.
class PictureFolder {
  public:
    PictureFolder(std::filesystem::path folder, std::string urlPrefix);

    // True for a plain file name of [A-Za-z0-9_.-] with a picture extension, not starting
    // with a dot.
    static bool isSafeName(const std::string& name);

    HttpResponse serve(const HttpRequest& request) const;

  private:
    std::filesystem::path folder_;
    std::string urlPrefix_;
};

}  // namespace tolka::server
