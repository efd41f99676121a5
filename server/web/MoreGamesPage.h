#pragma once

#include <filesystem>
#include <string>

#include "server/http/HttpRequest.h"
#include "server/http/HttpResponse.h"

namespace tolka::server {

// The studio's catalogue, in the language of the LANG query ("ko" or "en"). A game shows its
// icon when the picture folder holds "icon_<code>.png", otherwise a coloured letter badge.
class MoreGamesPage {
  public:
    MoreGamesPage(std::filesystem::path pictureDir, std::string pictureBase);

    HttpResponse render(const HttpRequest& request) const;

  private:
    std::filesystem::path pictureDir_;
    std::string pictureBase_;  // absolute or root-relative address of the picture folder
};

}  // namespace tolka::server
