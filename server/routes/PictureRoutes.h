/*
 * Ties the upload and download addresses to handlers that share the store, the pictures and the
 * log, all held by reference, so those objects must outlive this one.
 */
#pragma once

#include "server/actions/GameRules.h"
#include "server/app/RequestLog.h"
#include "server/http/HttpServer.h"
#include "server/pictures/ProfilePictures.h"
#include "server/store/Store.h"

namespace tolka::server {

// The profile picture upload (multipart custno, token, simg) and the pictures' addresses.
class PictureRoutes {
  public:
    PictureRoutes(Store& store, const ProfilePictures& pictures, const GameRules& rules,
                  RequestLog& log);
    void registerOn(HttpServer& server);

    static constexpr const char* kUploadPath = "/android/Tolka/img_upload.php";
    // The trailing slash belongs to it: picture() cuts off exactly this length, and what is left
    // has to begin with the folder.
    static constexpr const char* kPicturePrefix = "/fileupload/android/Tolka/profile/";

  private:
    HttpResponse upload(const HttpRequest& request) const;
    HttpResponse picture(const HttpRequest& request) const;
    std::string refusal(const char* code, const std::string& message) const;

    Store& store_;
    const ProfilePictures& pictures_;
    const GameRules& rules_;
    RequestLog& log_;
};

}  // namespace tolka::server
