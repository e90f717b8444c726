// jpegcheck FILE [--out PREFIX] (or --help, --version): reads the frame header of a JPEG file and decodes it with the
// camera decoder; prints one line of what it found, and with --out writes the five outputs as
// PPM files (three bytes a pixel as the decoder writes them). A file that cannot be read, or
// that does not start as a JPEG, is refused before the decoder, without that line. Exit status
// 0 when the decode returned 0 and every file was written; 1 after any failure, which is also
// said on standard error as "jpegcheck: FILE: reason"; 2 for a wrong command line.

#include "DrasvelVersion.h"
#include "imaging/jpeg/CJPEGDecoder.h"
#include "platform/FileOpening.h"
#include "tools/common/ToolFiles.h"
#include "tools/common/ToolMessages.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Output
{
    const char* suffix;
    int code;
};

constexpr Output outputs[] = {{"rgb", JpegOutputTarget::RGB},
                              {"ycbcr", JpegOutputTarget::YCbCr},
                              {"bgr", JpegOutputTarget::BGR},
                              {"hsv", JpegOutputTarget::HSV},
                              {"hls", JpegOutputTarget::HLS}};

void fail(const std::string& file, const std::string& reason)
{
    std::fprintf(stderr, "jpegcheck: %s: %s\n", file.c_str(), reason.c_str());
}

// Writes the file at path, named in messages as typed.
bool writePpm(const std::string& typed, const std::string& path, const std::vector<std::uint8_t>& pixels, int width,
              int height)
{
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        fail(typed, std::string("cannot write: ") + std::strerror(errno));
        return false;
    }
    out << "P6\n" << width << ' ' << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    out.close();
    if (!out) {
        fail(typed, std::string("cannot write: ") + std::strerror(errno));
        return false;
    }
    return true;
}

const char* const usageLine = "usage: jpegcheck FILE [--out PREFIX]\n";
const char* const helpText =
    "Decodes the JPEG file FILE with the camera decoder; prints its size, sampling and the decoder's statuses.\n"
    "--out also writes the decoded frame as PREFIX-rgb.ppm, -ycbcr, -bgr, -hsv and -hls.ppm, 3 bytes a pixel.\n";

// A wrong command line: what is wrong, then the usage.
int usage(const std::string& reason)
{
    std::fprintf(stderr, "jpegcheck: %s\n%s", reason.c_str(), usageLine);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string path;
    std::string prefix;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--version") {
            std::fputs("jpegcheck " DRASVEL_VERSION "\n", stdout);
            return 0;
        }
        if (argument == "--help") {
            std::fputs(usageLine, stdout);
            std::fputs(helpText, stdout);
            return 0;
        }
        if (argument == "--out" && i + 1 < argc)
            prefix = argv[++i];
        else if (argument == "--out")
            return usage("--out takes a value");
        else if (argument.size() > 1 && argument[0] == '-')
            return usage(toolmessages::unknownOption(argument));
        else if (!path.empty())
            return usage("more than one file given");
        else
            path = argument;
    }
    if (path.empty())
        return usage("no file given");
    // Read and written under their absolute names, as every tool takes the names it is given;
    // messages name them as typed.
    const std::string absolutePath = toolfiles::absoluteName(path);
    const std::string absolutePrefix = toolfiles::absoluteName(prefix);
    // Only a regular file of a picture's size: a folder, a FIFO or a device is refused unread.
    QByteArray bytes;
    QString reason;
    if (!FileOpening::readRegularFile(QFile::decodeName(absolutePath.c_str()), FileOpening::pictureSizeLimit, bytes,
                                      reason)) {
        fail(path, "cannot read: " + reason.toLocal8Bit().toStdString());
        return 1;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    if (const char* notJpeg = toolmessages::jpegStartProblem(data, static_cast<std::size_t>(bytes.size()))) {
        fail(path, notJpeg);
        return 1;
    }
    CJPEGDecoder decoder;
    decoder.AttachSource(data, static_cast<std::int32_t>(bytes.size()));
    int width = 0, height = 0, components = 0, colour = 0, sampling = 0, precision = 0;
    const int header = decoder.ReadFrameHeader(width, height, components, colour, sampling, precision);
    int decode = header;
    std::vector<std::vector<std::uint8_t>> images;
    if (header == 0) {
        const std::size_t frameBytes = static_cast<std::size_t>(width) * height * 3;
        std::vector<JpegOutputTarget> targets;
        images.resize(prefix.empty() ? 1 : std::size(outputs));
        for (std::size_t i = 0; i < images.size(); ++i) {
            images[i].assign(frameBytes, 0);
            targets.push_back({images[i].data(), static_cast<int>(frameBytes), outputs[i].code});
        }
        decoder.SetOutputTargets(targets, width * 3, width, height, 3, 8);
        decode = decoder.DecodeFrame();
    }
    std::printf("width %d height %d components %d sampling %d colour %d header %d decode %d\n", width, height,
                components, sampling, colour, header, decode);
    std::fflush(stdout);
    bool written = true;
    if (!prefix.empty() && header == 0) {
        // One failure is enough to say: the others would fail alike.
        for (std::size_t i = 0; i < images.size() && written; ++i) {
            const std::string name = std::string("-") + outputs[i].suffix + ".ppm";
            written = writePpm(prefix + name, absolutePrefix + name, images[i], width, height);
        }
    }
    if (header != 0)
        fail(path, std::string("cannot read the frame header: ") + toolmessages::jpegStatus(header));
    else if (decode != 0)
        fail(path, std::string("cannot decode the frame: ") + toolmessages::jpegStatus(decode));
    return decode == 0 && written ? 0 : 1;
}
