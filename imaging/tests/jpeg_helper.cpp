/*
 * Builds and inspects JPEG test data for the decoder tests. fixture loads a file from the test
 * data folder, and referenceRgb and encodeSamples run libjpeg to decode to RGB or to encode raw
 * samples. decode drives CJPEGDecoder through ReadFrameHeader, SetOutputTargets and DecodeFrame,
 * in that order. losslessFrame assembles a lossless stream by hand, with BitWriter packing its
 * entropy-coded data. Each libjpeg helper keeps its struct on the stack and destroys it before
 * returning; with jpeg_std_error's default handler, a stream libjpeg cannot handle ends the
 * process instead of returning an error.
 */
#include "imaging/tests/jpeg_helper.h"

#include "imaging/jpeg/CJPEGDecoder.h"

#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace jpegtest {

std::vector<std::uint8_t> fixture(const std::string& name)
{
    // A missing or unreadable fixture aborts the whole test binary, so a wrong path cannot pass as
    // an empty image.
    std::ifstream in(std::string(IMAGING_TEST_DATA) + "/" + name, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "missing fixture %s\n", name.c_str());
        std::abort();
    }
    // Reads every byte up to end of file in binary mode; istreambuf_iterator keeps the whitespace
    // bytes that operator>> would skip.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Picture referenceRgb(const std::vector<std::uint8_t>& jpeg)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    // Set after the header is read and before decompression starts, so greyscale and YCbCr frames
    // both come out as three bytes a pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    Picture picture;
    picture.width = static_cast<int>(info.output_width);
    picture.height = static_cast<int>(info.output_height);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);
    while (info.output_scanline < info.output_height) {
        // output_scanline counts the rows already read, so each call fills the next row of width*3
        // bytes; for a 321 pixel wide frame, row 2 starts at byte 1926.
        JSAMPROW row = picture.pixels.data() + static_cast<std::size_t>(info.output_scanline) * picture.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return picture;
}

std::vector<std::uint8_t> encodeSamples(int width, int height, int components, const std::vector<std::uint8_t>& samples,
                                        bool subsampled)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // jpeg_mem_dest allocates and grows this buffer itself; it is copied out and released with
    // free below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    // Any component count other than 4 is taken as YCbCr.
    info.in_color_space = components == 4 ? JCS_CMYK : JCS_YCbCr;
    jpeg_set_defaults(&info);
    // The stored colour space is the input one, so libjpeg writes the samples without converting
    // them.
    jpeg_set_colorspace(&info, info.in_color_space);
    jpeg_set_quality(&info, 90, TRUE);
    for (int i = 0; i < components; ++i) {
        const bool chroma = i == 1 || i == 2;
        // Non-chroma components get factor 2 and Cb and Cr get factor 1, which halves the chroma
        // rate relative to the largest factor; without subsampled every factor is 1.
        const int factor = subsampled && !chroma ? 2 : 1;
        info.comp_info[i].h_samp_factor = factor;
        info.comp_info[i].v_samp_factor = factor;
        info.comp_info[i].quant_tbl_no = i == 0 ? 0 : 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // samples must hold width*height*components bytes, row after row; the const_cast only
        // meets libjpeg's non-const row type.
        auto* row = const_cast<JSAMPLE*>(samples.data())
            + static_cast<std::size_t>(info.next_scanline) * static_cast<std::size_t>(width) * components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // size is final only once jpeg_finish_compress has run, so the copy comes after it.
    std::vector<std::uint8_t> jpeg(buffer, buffer + size);
    std::free(buffer);
    return jpeg;
}

Decoded decode(const std::vector<std::uint8_t>& jpeg, const std::vector<int>& codes, std::uint8_t fill)
{
    Decoded result;
    CJPEGDecoder decoder;
    decoder.AttachSource(jpeg.data(), static_cast<std::int32_t>(jpeg.size()));
    result.header = decoder.ReadFrameHeader(result.width, result.height, result.components, result.colour,
                                            result.sampling, result.precision);
    // On a header failure the result has no images and decode stays 0.
    if (result.header != 0)
        return result;
    // Three bytes a pixel for every target; for example, 321 x 17 gives 16371 bytes.
    const std::size_t bytes = static_cast<std::size_t>(result.width) * result.height * 3;
    std::vector<JpegOutputTarget> targets;
    // Sized once, before any data() pointer is taken, so the pointers stored in targets stay
    // valid; growing images inside the loop could move them.
    result.images.resize(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // Pre-filling with fill lets a test tell the bytes the decoder wrote from the bytes it
        // left alone.
        result.images[i].assign(bytes, fill);
        targets.push_back({result.images[i].data(), static_cast<int>(bytes), codes[i]});
    }
    decoder.SetOutputTargets(targets, result.width * 3, result.width, result.height, 3, 8);
    result.decode = decoder.DecodeFrame();
    return result;
}

// Writes bits most significant first with 0xFF bytes stuffed; the end is padded with ones.
class BitWriter
{
public:
    // Feeds the low count bits of bits into current, highest first; for example, put(5, 5) adds 0,
    // 0, 1, 0, 1. Each full byte is flushed at once, so at most seven bits stay pending between
    // calls.
    void put(std::uint32_t bits, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            current = static_cast<std::uint8_t>((current << 1) | ((bits >> i) & 1u));
            if (++used == 8)
                flush();
        }
    }
    std::vector<std::uint8_t> finish()
    {
        // Each padding bit may complete the byte, and flush then resets used to 0; with used
        // already 0, nothing is added.
        while (used != 0)
            put(1, 1);
        return bytes;
    }

private:
    void flush()
    {
        bytes.push_back(current);
        // A 0xFF data byte is followed by 0 so that a reader does not take it for a marker.
        if (current == 0xFF)
            bytes.push_back(0);
        current = 0;
        used = 0;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t current = 0;
    int used = 0;
};

// A lossless frame of one component (predictor 1), its Huffman table coding the categories
// 0..16 with five bits each.
std::vector<std::uint8_t> losslessFrame(int precision, int width, int height, const std::vector<int>& samples)
{
    BitWriter writer;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The first column takes the sample above, and the very first sample the midpoint 1 <<
            // (precision - 1): 128 at 8 bits, 2048 at 12.
            const int prediction =
                x > 0 ? samples[y * width + x - 1] : (y > 0 ? samples[(y - 1) * width] : 1 << (precision - 1));
            // Differences wrap into the int16 range; the smallest category holding the magnitude
            // follows, e.g. magnitude 5 gives category 3.
            const int difference = static_cast<std::int16_t>(samples[y * width + x] - prediction);
            const int magnitude = difference < 0 ? -difference : difference;
            int category = 0;
            while (category < 16 && (magnitude >> category) != 0)
                ++category;
            // The 17 five-bit codes are assigned in symbol order from 0, so each category's code
            // equals its number and the category is written as its own code.
            writer.put(static_cast<std::uint32_t>(category), 5);
            // Category 16 (magnitude 32768) carries no extra bits. A negative difference is
            // written as difference - 1 in category bits, so -3 gives bits 00 and 3 gives 11.
            if (category > 0 && category < 16)
                writer.put(static_cast<std::uint32_t>(difference < 0 ? difference - 1 : difference)
                               & ((1u << category) - 1),
                           category);
        }
    }
    std::vector<std::uint8_t> jpeg = {0xFF,
                                      0xD8,
                                      0xFF,
                                      0xC3,
                                      0x00,
                                      0x0B,
                                      static_cast<std::uint8_t>(precision),
                                      static_cast<std::uint8_t>(height >> 8),
                                      static_cast<std::uint8_t>(height),
                                      static_cast<std::uint8_t>(width >> 8),
                                      static_cast<std::uint8_t>(width),
                                      1,
                                      1,
                                      0x11,
                                      0};
    // Counts give 17 codes of length 5, followed by the symbols 0 to 16; the length 36 covers the
    // length field, the class byte, 16 counts and 17 symbols.
    std::vector<std::uint8_t> dht = {0xFF, 0xC4, 0x00, 2 + 17 + 17, 0x00, 0, 0, 0, 0, 17, 0,
                                     0,    0,    0,    0,           0,    0, 0, 0, 0, 0};
    for (int symbol = 0; symbol <= 16; ++symbol)
        dht.push_back(static_cast<std::uint8_t>(symbol));
    // One component using table 0; the byte after the table selector is the predictor 1, and the
    // rest are 0.
    const std::vector<std::uint8_t> sos = {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 1, 0, 0};
    jpeg.insert(jpeg.end(), dht.begin(), dht.end());
    jpeg.insert(jpeg.end(), sos.begin(), sos.end());
    const std::vector<std::uint8_t> data = writer.finish();
    jpeg.insert(jpeg.end(), data.begin(), data.end());
    jpeg.push_back(0xFF);
    jpeg.push_back(0xD9);
    return jpeg;
}

int largestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    // 256 exceeds any difference two bytes can have, so a size mismatch fails any tolerance check.
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        largest = std::max(largest, std::abs(int {a[i]} - int {b[i]}));
    return largest;
}

} // namespace jpegtest
