/*
 * Checks, stores and loads profile pictures. check() looks at the size and the first bytes, then
 * has libjpeg decode the whole picture; save() writes a temporary file and renames it; load()
 * reads the file back. save() does not call check(), so the caller has to do that first. save()
 * and load() both get the path from fileOf(), and the methods change no member.
 */
#include "server/pictures/ProfilePictures.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "server/util/CustomerNumber.h"

namespace tolka::server {
namespace {

// manager must stay the first member: libjpeg hands back a pointer to it, which onError casts to
// the whole DecodeError.
struct DecodeError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's own handler would end the process; this one jumps back into decode() instead.
void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<DecodeError*>(info->err)->jump, 1);
}
// Level -1 is a warning: corrupt or missing data that the decoder papered over (a truncated
// file decodes to grey rows). Such a picture is refused like a broken one.
void onMessage(j_common_ptr info, int level) {
    if (level < 0) onError(info);
}

struct Size {
    bool decoded = false;
    unsigned width = 0, height = 0;
};

// Decodes every scanline, so a file with a valid header but broken data is refused too. Plain C
// between setjmp and longjmp: nothing here has a destructor that the jump could skip.
Size decode(const unsigned char* data, unsigned long size, unsigned maxSide) {
    Size result;
    jpeg_decompress_struct info;
    DecodeError error;
    // jpeg_std_error fills in all handlers, so the two replacements must come after it, and before
    // the first libjpeg call that can fail.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = onError;
    error.manager.emit_message = onMessage;
    JSAMPARRAY row = nullptr;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        // A new Size, because locals changed after setjmp have no reliable value after the jump.
        return Size{};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 ||
        info.image_height == 0 || info.image_width > maxSide || info.image_height > maxSide) {
        // The sizes go back with decoded still false, so check() can tell an oversized picture
        // from a broken one without decoding its pixels.
        result.width = info.image_width;
        result.height = info.image_height;
        jpeg_destroy_decompress(&info);
        return result;
    }
    jpeg_start_decompress(&info);
    row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                    info.output_width * info.output_components, 1);
    while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, row, 1);
    jpeg_finish_decompress(&info);
    // Set only now, since jpeg_finish_decompress reads on to the end marker and can still fail.
    result = {true, info.image_width, info.image_height};
    jpeg_destroy_decompress(&info);
    return result;
}

}  // namespace

std::optional<std::string> ProfilePictures::check(const std::string& jpeg) const {
    if (jpeg.empty()) return "no picture";
    if (jpeg.size() > maxBytes_) return "the picture is too large";
    if (jpeg.size() < 3 || static_cast<unsigned char>(jpeg[0]) != 0xFF ||
        static_cast<unsigned char>(jpeg[1]) != 0xD8)
        return "not a JPEG picture";
    auto size = decode(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(),
                       static_cast<unsigned>(maxSide_));
    // Tested before decoded, which is false for an oversized picture too.
    if (size.width > static_cast<unsigned>(maxSide_) ||
        size.height > static_cast<unsigned>(maxSide_))
        return "the picture is larger than " + std::to_string(maxSide_) + " pixels";
    if (!size.decoded) return "the picture does not decode";
    return std::nullopt;
}

std::filesystem::path ProfilePictures::fileOf(int64_t accountId) const {
    std::string custno = CustomerNumber::format(accountId);
    return root_ / std::to_string(CustomerNumber::folder(custno)) / (custno + ".profile_img");
}

void ProfilePictures::save(int64_t accountId, const std::string& jpeg) const {
    auto file = fileOf(accountId);
    std::filesystem::create_directories(file.parent_path());
    std::ostringstream suffix;
    // A random suffix, so that two simultaneous saves for one account are unlikely to share a
    // temporary file.
    suffix << ".tmp" << std::random_device{}();
    auto temporary = file;
    temporary += suffix.str();
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(jpeg.data(), static_cast<std::streamsize>(jpeg.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    // The block above has closed the stream by now; being in the same folder, the new file can
    // replace the old picture in one step.
    std::filesystem::rename(temporary, file);
}

std::optional<std::string> ProfilePictures::load(int64_t accountId) const {
    std::ifstream in(fileOf(accountId), std::ios::binary);
    // A file that cannot be opened counts as no picture.
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace tolka::server
