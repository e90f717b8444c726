/*
 * Builds synthetic test frames as packed RGB buffers, turns them into JPEG bytes with libjpeg,
 * reads single pixels back through JpegFrameDecoder, and writes program XML as text. A Frame holds
 * three bytes per pixel, row after row; fillRect paints rectangles into it and jpeg() compresses
 * the whole buffer. PatchFrame and edgeFrame give frames with a square patch or a bright left
 * band. Program appends node and net elements under increasing ids, and text() wraps them in a
 * model document. param and segmentParameters make the parameter fragments that go inside nodes.
 */
#include "vision/blocks/tests/frames_helper.h"

#include "imaging/jpeg/JpegFrameDecoder.h"
#include "imaging/jpeg/JpegOutputTarget.h"
#include "imaging/segmentation/SegmentDescription.h"

#include <cstdio>
#include <jpeglib.h>

namespace visiontest {

// The buffer holds 3 * width * height bytes, and every pixel is then painted with fill.
Frame::Frame(int width, int height, Rgb fill)
    : width(width), height(height), pixels(static_cast<std::size_t>(3 * width * height))
{
    fillRect(0, 0, width, height, fill);
}

// Nothing is clipped, so the rectangle must lie inside the frame. Byte c of pixel (column, row)
// sits at 3 * (row * width + column) + c; at width 4, the green byte of (1, 2) is at 3 * 9 + 1 =
// 28.
void Frame::fillRect(int x, int y, int w, int h, Rgb colour)
{
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column)
            for (int c = 0; c < 3; ++c)
                pixels[static_cast<std::size_t>(3 * (row * width + column) + c)] = colour[static_cast<std::size_t>(c)];
}

std::vector<std::uint8_t> Frame::jpeg() const
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest lets libjpeg allocate and grow the output buffer itself. buffer and size hold
    // the result only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults picks its settings from in_color_space, so the colour space has to be set
    // before this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    // Sampling factors of 1 on all three components turn off chroma subsampling, so each pixel
    // keeps its own colour in the file.
    for (int c = 0; c < 3; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // jpeg_write_scanlines takes non-const row pointers, hence the const_cast; the row starts
        // 3 * width bytes per scanline into the buffer.
        auto* row = const_cast<std::uint8_t*>(pixels.data() + 3 * width * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied out before the compressor is destroyed and the libjpeg-allocated buffer
    // is released with free.
    std::vector<std::uint8_t> result(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return result;
}

Frame PatchFrame::frame() const
{
    // The frame is 320 by 240 times scale, with a square of size() pixels painted at left(),
    // top().
    Frame result(320 * scale, 240 * scale, background);
    result.fillRect(left(), top(), size(), size(), patch);
    return result;
}

// The first edge columns are light and the rest dark; an edge of 0 gives a uniformly dark frame.
Frame edgeFrame(int width, int height, int edge)
{
    Frame result(width, height, Rgb {40, 40, 40});
    result.fillRect(0, 0, edge, height, Rgb {210, 210, 210});
    return result;
}

// format picks the output code from codes, in order RGB, YCbCr, HSV, HLS. The whole frame is
// decoded into a packed three-byte buffer before one pixel is read. Any failure returns a zero
// Rgb, which looks the same as a black pixel.
Rgb decodedPixel(const std::vector<std::uint8_t>& jpeg, int format, int x, int y)
{
    static constexpr int codes[4] = {JpegOutputTarget::RGB, JpegOutputTarget::YCbCr, JpegOutputTarget::HSV,
                                     JpegOutputTarget::HLS};
    JpegFrameDecoder decoder;
    int width = 0;
    int height = 0;
    if (!decoder.setSource(jpeg.data(), static_cast<int>(jpeg.size())) || !decoder.readHeader())
        return {};
    decoder.size(width, height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(3 * width * height));
    JpegOutputTarget target;
    target.data = pixels.data();
    target.size = static_cast<int>(pixels.size());
    target.code = codes[format];
    if (!decoder.setOutputs({target}) || !decoder.decode())
        return {};
    // At width 320, the pixel (2, 1) starts at 3 * (320 + 2) = 966.
    const std::size_t at = static_cast<std::size_t>(3 * (y * width + x));
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

// Ids come from nextNode in call order. Nodes sit on a grid five to a row, so id 7 lands at x 60 +
// 200 * 2 = 460 and y 60 + 150 * 1 = 210. parameters is inserted as raw XML.
int Program::node(int maintype, int subtype, const QString& parameters)
{
    const int id = nextNode++;
    nodes +=
        QStringLiteral("<node id=\"%1\" maintype=\"%2\" subtype=\"%3\" identifier=\"\" active=\"1\"><name>n%1</name>%4"
                       "<workspace><position x=\"%5\" y=\"%6\"/></workspace></node>\n")
            .arg(id)
            .arg(maintype)
            .arg(subtype)
            .arg(parameters)
            .arg(60 + 200 * (id % 5))
            .arg(60 + 150 * (id / 5));
    return id;
}

// Joins a slot at position 2 on from to a slot at position 1 on to. Slot ids 100 and 101 repeat in
// every net, since the line refers only to the slots of its own net.
void Program::net(int from, int fromChannel, int to, int toChannel)
{
    nets += QStringLiteral("<net id=\"%1\"><slot nodeid=\"%2\" channel=\"%3\" position=\"2\" id=\"100\"/>"
                           "<slot nodeid=\"%4\" channel=\"%5\" position=\"1\" id=\"101\"/>"
                           "<line startid=\"100\" endid=\"101\"/></net>\n")
                .arg(nextNet++)
                .arg(from)
                .arg(fromChannel)
                .arg(to)
                .arg(toChannel);
}

// Every node comes before any net in the document.
QByteArray Program::text() const
{
    return (QStringLiteral("<?xml version=\"1.0\"?>\n<model type=\"state\"><info/>\n") + nodes + nets
            + QStringLiteral("</model>\n"))
        .toUtf8();
}

// value goes in unescaped, so it may itself hold XML.
QString param(const QString& name, const QString& value)
{
    return QStringLiteral("<param name=\"%1\">%2</param>").arg(name, value);
}

// Describes one segment that accepts, in each channel, the colour value plus or minus margin. The
// & 0xFF wraps out-of-range values: a value of 2 with margin 3 sets 255, 0, 1, 2, 3, 4 and 5.
QString segmentParameters(const Rgb& colour, int format, int margin)
{
    SegmentDescription segment;
    for (int c = 0; c < 3; ++c)
        for (int d = -margin; d <= margin; ++d)
            segment.valueSet(c).set(static_cast<std::uint8_t>((colour[static_cast<std::size_t>(c)] + d) & 0xFF), true);
    return param(QStringLiteral("numberSegments"), QStringLiteral("1"))
        + param(QStringLiteral("name1"), QStringLiteral("patch"))
        + param(QStringLiteral("meanColor1"), QStringLiteral("16711680"))
        + param(QStringLiteral("colorIndex1"), QString::fromStdString(segment.colorIndexText()))
        + param(QStringLiteral("colorFormat1"), QString::number(format))
        + param(QStringLiteral("channelsUsed1"), QStringLiteral("7"))
        + param(QStringLiteral("editSegmentsShown"), QStringLiteral("0"));
}

} // namespace visiontest
