#pragma once

#include <string>
#include <utility>
#include <vector>

namespace rt {

// The file part of a multipart POST.
struct HttpFilePart {
    std::string fieldName;    // form field name of the part
    std::string fileName;     // file name announced to the server
    std::string contentType;  // e.g. "image/jpeg"
    std::string data;         // raw bytes of the file
};

// One HTTP request as handed to HttpClient.
struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;          // full address with its query
    std::string body;         // raw body for a plain POST
    std::string contentType;  // content type of the raw body
    bool multipart = false;   // when set, body is ignored and the parts below are sent
    std::vector<std::pair<std::string, std::string>> fields;  // multipart text fields
    std::vector<HttpFilePart> files;                          // multipart file parts
    long timeoutMs = 0;                                       // 0 = no transfer time-out
};

// The outcome of one request: a status and body, or an I/O error.
struct HttpResponse {
    bool ioError = false;  // no HTTP answer at all (refused, reset, time-out, bad address)
    std::string error;     // libcurl's description when ioError is set
    long status = 0;       // HTTP status code when an answer came
    std::string body;      // body of the answer
};

}  // namespace rt
