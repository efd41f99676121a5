/*
 * Starts a server application inside the test process and talks to it over HTTP. The constructor
 * makes the store and the data folder, hands both to the app through its options and starts it.
 * post wraps an envelope as a form body and goes through send, which uses the caller's connection
 * or opens one for that single request.
 */
#include "tests/server/support/ServerHarness.h"

#include <jpeglib.h>

#include <cstdio>
#include <fstream>
#include <vector>

namespace tolka::server::test {

ServerHarness::ServerHarness(const std::string& kind, const nlohmann::json& settings)
    : database_(std::make_unique<TestStore>(kind)), dataDir_(makeTempDir("tolka-data-")) {
    ServerOptions options;
    if (!settings.empty()) {
        options.configFile = dataDir_ / "settings.json";
        // The temporary stream is destroyed at the end of this statement, which closes the file
        // before the app starts.
        std::ofstream(options.configFile) << settings.dump();
    }
    options.port = 0;
    options.db = database_->url();
    options.dataDir = dataDir_;
    app_ = std::make_unique<ServerApp>(options, log_);
    std::string error;
    if (!app_->start(&error)) throw std::runtime_error("server did not start: " + error);
}

ServerHarness::~ServerHarness() {
    // The app goes first, so that it no longer uses the data folder or the database when they are
    // removed.
    app_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

std::string ServerHarness::formEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters, as isalnum is undefined for negative values and the shift must
    // give 0 to 15. The byte 0xEB becomes %EB: 0xEB >> 4 is 14 and 0xEB & 15 is 11.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// An empty fileField leaves the file part out. Nothing is escaped, so names must hold no quotes
// and no value may contain the boundary line.
std::string ServerHarness::multipart(const std::string& boundary,
                                     const std::vector<std::pair<std::string, std::string>>& fields,
                                     const std::string& fileField, const std::string& fileBytes) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name +
                "\"\r\n\r\n" + value + "\r\n";
    if (!fileField.empty())
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + fileField +
                "\"; filename=\"profile_img\"\r\nContent-Type: image/jpeg\r\n\r\n" + fileBytes +
                "\r\n";
    return body + "--" + boundary + "--\r\n";
}

RawResponse ServerHarness::send(const std::string& rawRequest, RawHttpClient* client) {
    // Declared outside the if, so that a connection made there lives until the request is
    // answered.
    std::unique_ptr<RawHttpClient> own;
    if (!client) {
        own = std::make_unique<RawHttpClient>(port());
        client = own.get();
    }
    auto response = client->request(rawRequest);
    if (!response) throw std::runtime_error("no HTTP response");
    return *response;
}

nlohmann::json ServerHarness::post(const std::string& path, const nlohmann::json& envelope,
                                   RawHttpClient* client) {
    // The JSON is percent-encoded because a bare & or + in it would split or change the form
    // field. The status is not looked at; a body that is not JSON makes parse throw.
    auto response = send(postRequest(path + "?ran=0.123", "application/x-www-form-urlencoded",
                                     "myObject=" + formEncode(envelope.dump())),
                         client);
    return nlohmann::json::parse(response.body);
}

std::string makeJpeg(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // Starting as null makes libjpeg allocate and grow the buffer itself; it then belongs to the
    // caller, hence the free at the end.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that must be set before this call, and the
    // quality after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3, 128);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing writes the last bytes and settles buffer and size, so neither may be read earlier.
    jpeg_finish_compress(&info);
    std::string out(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

}  // namespace tolka::server::test
