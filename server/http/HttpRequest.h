#pragma once

#include <map>
#include <string>
#include <vector>

namespace tolka::server {

// One file part of a multipart/form-data body.
struct UploadedFile {
    std::string field, fileName, contentType, data;
};

// A fully read request as handed to a handler.
struct HttpRequest {
    std::string method;                          // "GET", "POST"
    std::string path;                            // without the query string
    std::map<std::string, std::string> query;    // decoded query parameters
    std::map<std::string, std::string> form;     // url-encoded or multipart text fields, decoded
    std::vector<UploadedFile> files;             // multipart file parts
    std::map<std::string, std::string> headers;  // names in lower case
    std::string contentType;     // media type of the body, lower case, no parameters
    std::string remoteAddress;   // the client: the peer, or whom a trusted proxy forwards for
    bool bodyTooLarge = false;   // the body exceeded the limit and was dropped
    bool bodyMalformed = false;  // a form body that could not be parsed
    std::string body;            // the raw body when it is neither url-encoded nor multipart
};

}  // namespace tolka::server
