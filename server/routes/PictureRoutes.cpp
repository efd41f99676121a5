/*
 * Takes in profile picture uploads and serves the stored pictures. An upload passes the form
 * checks, then its token is compared in a store read and the file examined, and the picture is
 * saved only when both pass. Refusals and successes alike leave as a JSON body with one log entry.
 * A download turns the address back into a customer number and answers 404 when the address or the
 * picture does not fit.
 */
#include "server/routes/PictureRoutes.h"

#include <ctime>
#include <iostream>

#include "server/actions/ActionDispatcher.h"
#include "server/actions/ActionReply.h"
#include "server/util/CustomerNumber.h"
#include "server/util/SessionToken.h"

namespace tolka::server {
namespace {

// Null means the field is absent; a field sent empty gives a pointer to "". The pointer looks into
// request.form, so it lives no longer than the request.
const std::string* field(const HttpRequest& request, const std::string& name) {
    auto found = request.form.find(name);
    return found == request.form.end() ? nullptr : &found->second;
}

}  // namespace

PictureRoutes::PictureRoutes(Store& store, const ProfilePictures& pictures, const GameRules& rules,
                             RequestLog& log)
    : store_(store), pictures_(pictures), rules_(rules), log_(log) {}

// The handlers capture this, so the object must outlive the server's use of them. Only picture()
// is wrapped by logged(); upload() writes its own entry, which carries the customer number and
// result code.
void PictureRoutes::registerOn(HttpServer& server) {
    server.route("POST", kUploadPath, [this](const HttpRequest& r) { return upload(r); });
    server.routePrefix("GET", kPicturePrefix,
                       log_.logged([this](const HttpRequest& r) { return picture(r); }));
}

std::string PictureRoutes::refusal(const char* code, const std::string& message) const {
    return ActionDispatcher::failure(code, message, std::time(nullptr));
}

HttpResponse PictureRoutes::upload(const HttpRequest& request) const {
    auto started = std::chrono::steady_clock::now();
    std::string code = errcode::kOk;
    std::string body;
    std::string ucode;
    auto refuse = [&](const char* c, const std::string& message) {
        code = c;
        body = refusal(c, message);
    };
    const auto* custno = field(request, "custno");
    const auto* token = field(request, "token");
    const UploadedFile* file = nullptr;
    // With several simg parts the last one wins; with none, file stays null and becomes a refusal
    // below.
    for (const auto& part : request.files)
        if (part.field == "simg") file = &part;
    auto accountId = custno ? CustomerNumber::parse(*custno) : std::nullopt;
    if (request.bodyTooLarge) {
        refuse(errcode::kTooLarge, "the upload is too large");
    } else if (request.contentType != "multipart/form-data" || request.bodyMalformed) {
        refuse(errcode::kFormat, "the upload is not a readable multipart form");
    } else if (!accountId) {
        refuse(errcode::kAuth, "custno is not a customer number");
    } else {
        ucode = CustomerNumber::format(*accountId);
        try {
            bool allowed = false;
            // The work may run more than once, so it assigns allowed afresh each time. An unknown
            // account, a missing token and a wrong one all end as false and get the same refusal.
            store_.read([&](StoreTx& tx) {
                auto account = tx.lockAccount(*accountId);
                allowed = account && token && SessionToken::matches(*token, account->tokenHash);
            });
            // A missing file counts as a problem too, so save() is not reached with a null file.
            // The token verdict is tested before this one.
            auto problem =
                file ? pictures_.check(file->data) : std::optional<std::string>("no simg file");
            if (!allowed) {
                refuse(errcode::kAuth, "unknown account or wrong token");
            } else if (problem) {
                refuse(errcode::kParam, *problem);
            } else {
                pictures_.save(*accountId, file->data);
                body = ActionDispatcher::replyText(ActionReply(), ucode, std::time(nullptr));
            }
        } catch (const std::exception& error) {
            // The database or the picture folder failed: logged here, never shown to the phone.
            std::cerr << "tolka-server: picture upload failed: " << error.what() << "\n";
            refuse(errcode::kServer, "the server could not store the picture");
        }
    }
    auto response = HttpResponse::json(std::move(body));
    response.headers.emplace_back("Cache-Control", "no-store");
    log_.write({request.remoteAddress, request.method, request.path, response.status, "img_upload",
                ucode, code, std::chrono::steady_clock::now() - started});
    return response;
}

// "<folder>/<custno>.profile_img", where the folder must be the number's own.
HttpResponse PictureRoutes::picture(const HttpRequest& request) const {
    std::string rest = request.path.substr(std::string(kPicturePrefix).size());
    const std::string suffix = ".profile_img";
    auto slash = rest.find('/');
    if (slash == std::string::npos || rest.size() < suffix.size() ||
        rest.compare(rest.size() - suffix.size(), suffix.size(), suffix) != 0)
        return HttpResponse::error(404);
    std::string folder = rest.substr(0, slash);
    // The suffix holds no slash, so the slash lies before it and this length cannot go below zero.
    // For "7/000000123.profile_img" it is 23 - 1 - 1 - 12 = 9.
    std::string custno = rest.substr(slash + 1, rest.size() - slash - 1 - suffix.size());
    auto accountId = CustomerNumber::parse(custno);
    // Compared as text, so "07" is refused where the number's folder is 7. folder() runs only on a
    // custno that parsed.
    if (!accountId || folder != std::to_string(CustomerNumber::folder(custno)))
        return HttpResponse::error(404);
    auto bytes = pictures_.load(*accountId);
    if (!bytes) return HttpResponse::error(404);
    HttpResponse response;
    response.contentType = "image/jpeg";
    response.body = std::move(*bytes);
    response.headers.emplace_back("Cache-Control", "no-cache");
    return response;
}

}  // namespace tolka::server
