/*
 * Converts between bitmaps and PNG or JPEG bytes held in memory, with libpng and libjpeg doing the
 * coding. decode() picks a decoder by the leading bytes and gives it a Decoding to fill; the
 * encoders check the bitmap first and return the finished bytes as a string. Both libraries report
 * fatal errors by a long jump, so each coder sets its jump target before the calls that can fail,
 * and the branch there releases the library's structures and reports failure.
 */
#include "runtime/system/ImageCodec.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace rt {

namespace {

// libjpeg's default error handler ends the process; this one jumps back to the encoder.
struct JpegError {
    // Must stay the first member: libjpeg keeps only a pointer to this part, and jpegFail casts
    // that pointer back to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg expects its error_exit never to return, so this leaves by a jump into the setjmp branch
// of the coder that is running.
void jpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void pngAppend(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// There is nothing to flush as the bytes go straight into a string, but libpng would put its own
// stdio flush in place of a null pointer.
void pngFlush(png_structp) {}

// What a decoder fills in; it lives outside the function that calls setjmp, so nothing that
// changes after setjmp is a local of that function.
struct Decoding {
    std::string_view bytes;
    // Offset of the next byte pngRead hands out; the JPEG decoder takes bytes as a whole and
    // leaves this at 0.
    std::size_t at = 0;
    Bitmap bitmap;
    // Start of each bitmap row, for the PNG decoder, which reads the image in one call.
    std::vector<std::uint8_t*> rows;
    // One row of RGB, for the JPEG decoder, before it is widened to RGBA.
    std::vector<std::uint8_t> scanline;
};

void pngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* work = static_cast<Decoding*>(png_get_io_ptr(png));
    // at never passes the size, so the subtraction cannot wrap. With 10 bytes, at = 8 and length =
    // 4, only 2 are left and png_error jumps out before anything is copied.
    if (work->bytes.size() - work->at < length) png_error(png, "truncated");
    std::memcpy(out, work->bytes.data() + work->at, length);
    work->at += length;
}

// Any PNG as 8-bit RGBA: palettes and grey expanded, 16-bit channels cut, alpha added opaque.
bool decodePng(Decoding& work) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers a failure of either create call, since the destroy function accepts a pointer to a
    // null png.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    Bitmap& bitmap = work.bitmap;
    png_set_read_fn(png, &work, pngRead);
    png_read_info(png, info);
    const png_byte type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    png_set_strip_16(png);
    // Adds the fourth byte to pixels that have no alpha; those that already have one keep it.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the conversions requested above to info, so the row size checked below is that of
    // the converted rows: 40 bytes for a width of 10.
    png_read_update_info(png, info);
    bitmap.width = static_cast<int>(png_get_image_width(png, info));
    bitmap.height = static_cast<int>(png_get_image_height(png, info));
    // libpng writes this many bytes through each row pointer, so another size would not fit the
    // rows laid out below.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(bitmap.width) * 4)
        png_error(png, "unexpected row size");
    bitmap.rgba.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
    work.rows.resize(static_cast<std::size_t>(bitmap.height));
    // The pointers are taken after the resize, which may move the buffer, and it must not be
    // resized again until the image is read.
    for (int y = 0; y < bitmap.height; ++y) work.rows[y] = bitmap.at(0, y);
    png_read_image(png, work.rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool decodeJpeg(Decoding& work) {
    jpeg_decompress_struct info{};
    JpegError error{};
    // The error manager is installed before the decompressor is created, because creation can
    // already report an error.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    Bitmap& bitmap = work.bitmap;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(work.bytes.data()),
                 static_cast<unsigned long>(work.bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Set between these two calls because reading the header picks a default output colour space
    // and starting the decompressor fixes it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    bitmap.width = static_cast<int>(info.output_width);
    bitmap.height = static_cast<int>(info.output_height);
    bitmap.rgba.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height * 4);
    work.scanline.resize(static_cast<std::size_t>(bitmap.width) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, which moves output_scanline on to the next row.
        const int y = static_cast<int>(info.output_scanline);
        JSAMPROW row = work.scanline.data();
        jpeg_read_scanlines(&info, &row, 1);
        std::uint8_t* out = bitmap.at(0, y);
        for (int x = 0; x < bitmap.width; ++x) {
            // Pixel x = 2 takes scanline bytes 6 to 8 into out bytes 8 to 10, and its alpha goes
            // to byte 11.
            std::copy_n(&work.scanline[static_cast<std::size_t>(x) * 3], 3, out + x * 4);
            out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

std::optional<std::string> ImageCodec::encodeJpeg(const Bitmap& bitmap, int quality) {
    if (!bitmap.valid()) return std::nullopt;
    std::vector<std::uint8_t> rgb(std::size_t(bitmap.width) * bitmap.height * 3);
    // i steps over four bytes and j over three, so each alpha byte is left behind.
    for (std::size_t i = 0, j = 0; i < bitmap.rgba.size(); i += 4, j += 3) {
        std::copy_n(&bitmap.rgba[i], 3, &rgb[j]);
    }
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return std::nullopt;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(bitmap.width);
    info.image_height = static_cast<JDIMENSION>(bitmap.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Follows jpeg_set_defaults, which would otherwise put its default quality back. Values
    // outside the range are clamped: 0 becomes 1 and 150 becomes 100.
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // next_scanline is advanced by the write call, which drives the loop. With a width of 10,
        // row 2 starts at byte 60.
        JSAMPROW row = &rgb[std::size_t(info.next_scanline) * bitmap.width * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // buffer and size are final only after jpeg_finish_compress. The memory was allocated by
    // libjpeg and belongs to the caller, so it is copied out and then freed.
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

std::optional<std::string> ImageCodec::encodePng(const Bitmap& bitmap) {
    if (!bitmap.valid()) return std::nullopt;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return std::nullopt;
    }
    std::string bytes;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::nullopt;
    }
    png_set_write_fn(png, &bytes, pngAppend, pngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width),
                 static_cast<png_uint_32>(bitmap.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.height; ++y) {
        png_write_row(png, const_cast<png_bytep>(bitmap.at(0, y)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::optional<Bitmap> ImageCodec::decode(std::string_view bytes) {
    static constexpr unsigned char PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr unsigned char JPEG_SIGNATURE[] = {0xFF, 0xD8, 0xFF};
    auto startsWith = [bytes](const auto& signature) {
        // The length is tested first so that memcmp does not read past short input. The signature
        // arrives as a reference to an array, so sizeof gives its full length.
        return bytes.size() >= sizeof(signature) &&
               std::memcmp(bytes.data(), signature, sizeof(signature)) == 0;
    };
    Decoding work;
    work.bytes = bytes;
    const bool decoded = startsWith(PNG_SIGNATURE)    ? decodePng(work)
                         : startsWith(JPEG_SIGNATURE) ? decodeJpeg(work)
                                                      : false;
    if (!decoded) return std::nullopt;
    return std::move(work.bitmap);
}

std::optional<Bitmap> ImageCodec::decodeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes);
}

}  // namespace rt
