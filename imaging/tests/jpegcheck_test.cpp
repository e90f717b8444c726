// The jpegcheck tool: its one line, its exit status and its five PPM files.
#include "DrasvelVersion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// What one run of the tool left behind: its standard output, its standard error and its exit
// status.
struct ToolRun
{
    std::string output;
    std::string errors;
    // Stays -1 unless the tool exited normally, for example when a signal ended it.
    int status = -1;
};

// One word for the shell, whatever the path holds (spaces included).
std::string quoted(const std::string& word)
{
    // Single quotes stop the shell from expanding anything; each quote inside is closed, escaped
    // and reopened, so a'b becomes 'a'\''b'.
    std::string result = "'";
    for (char c : word)
        if (c == '\'')
            result.append("'\\''");
        else
            result.push_back(c);
    return result + "'";
}

ToolRun jpegcheck(const std::vector<std::string>& arguments)
{
    // Named by process id, so test binaries running at the same time do not share one file.
    const std::filesystem::path errorsFile =
        std::filesystem::temp_directory_path() / ("jpegcheck-errors-" + std::to_string(::getpid()));
    // A generous bound, only so that a jpegcheck that hangs fails the test rather than stalls it.
    std::string command = "timeout 60 " + quoted(JPEGCHECK_PATH);
    for (const std::string& argument : arguments)
        command += " " + quoted(argument);
    ToolRun run;
    // popen reads only standard output, so standard error goes to the file and is read once the
    // tool has ended.
    FILE* pipe = popen((command + " 2>" + quoted(errorsFile.string())).c_str(), "r");
    std::array<char, 256> buffer {};
    // Output arrives in chunks of at most 255 characters; appending them keeps the newlines as
    // they came.
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        run.output += buffer.data();
    // pclose waits for the shell and returns its wait status, which is decoded next.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(errorsFile);
    run.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    std::filesystem::remove(errorsFile);
    return run;
}

TEST(Jpegcheck, PrintsTheFrameAndWritesTheFiveOutputs)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vision-jpegcheck";
    std::filesystem::create_directories(folder);
    const std::string prefix = (folder / "frame").string();
    // odd-422.jpg is expected to be 321 x 17 with three components.
    const ToolRun run = jpegcheck({std::string(IMAGING_TEST_DATA) + "/odd-422.jpg", "--out", prefix});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "width 321 height 17 components 3 sampling 1 colour 4 header 0 decode 0\n");
    for (const char* code : {"rgb", "ycbcr", "bgr", "hsv", "hls"}) {
        const std::string file = prefix + "-" + code + ".ppm";
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        // Each PPM is its P6 header (14 bytes here) followed by three bytes a pixel: 14 + 16371 =
        // 16385 bytes.
        EXPECT_EQ(std::filesystem::file_size(file), std::string("P6\n321 17\n255\n").size() + 321 * 17 * 3) << file;
    }
    std::filesystem::remove_all(folder);
}

TEST(Jpegcheck, FailingDecodeExitsWithOne)
{
    // arithmetic.jpg is expected to fail at the header, so every field prints 0 and both codes
    // print -1.
    const std::string file = std::string(IMAGING_TEST_DATA) + "/arithmetic.jpg";
    const ToolRun run = jpegcheck({file});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "width 0 height 0 components 0 sampling 0 colour 0 header -1 decode -1\n");
    EXPECT_EQ(run.errors, "jpegcheck: " + file + ": cannot read the frame header: unsupported kind of JPEG\n");
}

TEST(Jpegcheck, AnswersVersionAndHelpOnStandardOutput)
{
    const ToolRun version = jpegcheck({"--version"});
    EXPECT_EQ(version.status, 0);
    // DRASVEL_VERSION is a string literal, joined to the surrounding text at compile time.
    EXPECT_EQ(version.output, "jpegcheck " DRASVEL_VERSION "\n");
    const ToolRun help = jpegcheck({"--help"});
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 can only match at the start, so this checks that the help begins with
    // the usage line.
    EXPECT_EQ(help.output.rfind("usage: jpegcheck FILE", 0), 0u) << help.output;
    // What it does, and what --out writes.
    EXPECT_NE(help.output.find("Decodes the JPEG file FILE"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("--out also writes the decoded frame as PREFIX-rgb.ppm"), std::string::npos)
        << help.output;
    // Help must write nothing on standard error.
    EXPECT_TRUE(help.errors.empty());
}

// A wrong command line is said with what is wrong, then the usage line naming the tool, and
// ends it with status 2 before any file is read.
TEST(Jpegcheck, AWrongCommandLineSaysWhatIsWrongAndTheUsage)
{
    const std::string good = std::string(IMAGING_TEST_DATA) + "/odd-422.jpg";
    // Each case pairs a command line with the reason expected before the usage line.
    const struct
    {
        std::vector<std::string> arguments;
        std::string reason;
    } cases[] = {
        {{}, "no file given"},
        {{good, "--bogus"}, "unknown option --bogus"},
        {{"--outt", "x", good}, "unknown option --outt"},
        {{"-o", "x", good}, "unknown option -o"},
        {{good, good}, "more than one file given"},
        {{good, "--out"}, "--out takes a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const ToolRun run = jpegcheck(c.arguments);
        EXPECT_EQ(run.status, 2);
        // The reason and the usage both go to standard error, and nothing goes to standard output.
        EXPECT_EQ(run.errors, "jpegcheck: " + c.reason + "\nusage: jpegcheck FILE [--out PREFIX]\n");
        EXPECT_TRUE(run.output.empty()) << run.output;
    }
}

// Every failure is named on standard error with its file and ends the tool with status 1.
TEST(Jpegcheck, EveryFailureNamesItsFileAndReason)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vision-jpegcheck-failures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string fifo = (folder / "fifo.jpg").string();
    // A FIFO holds no data; reading it would wait for a writer, and the 60 second timeout bounds
    // that wait.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string cut = (folder / "cut.jpg").string();
    {
        std::ifstream in(std::string(IMAGING_TEST_DATA) + "/camera-320x240.jpg", std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Half of a valid frame: the start is intact, but the data stops early.
        std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    }
    const std::string text = (folder / "notes.txt").string();
    // A text file whose first bytes are not FF D8.
    std::ofstream(text) << "not a picture\n";
    const std::string good = std::string(IMAGING_TEST_DATA) + "/odd-422.jpg";
    // The missing folder is never created, so writing PREFIX-rgb.ppm inside it fails.
    const std::string missingFolder = (folder / "missing" / "x").string();
    const struct
    {
        const char* what;
        std::vector<std::string> arguments;
        std::string errors;
    } cases[] = {
        {"a folder", {folder.string()}, "jpegcheck: " + folder.string() + ": cannot read: Not a regular file\n"},
        {"a FIFO", {fifo}, "jpegcheck: " + fifo + ": cannot read: Not a regular file\n"},
        {"a missing file",
         {(folder / "none.jpg").string()},
         "jpegcheck: " + (folder / "none.jpg").string() + ": cannot read: No such file or directory\n"},
        {"a text",
         {text},
         "jpegcheck: " + text + ": not a JPEG file (it does not start with the start-of-image marker FF D8)\n"},
        {"a cut frame",
         {cut},
         "jpegcheck: " + cut + ": cannot decode the frame: the data ended before the frame was complete\n"},
        {"outputs into a missing folder",
         {good, "--out", missingFolder},
         "jpegcheck: " + missingFolder + "-rgb.ppm: cannot write: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = jpegcheck(c.arguments);
        // Each of these command lines is accepted, so the failure ends the tool with status 1, not
        // 2.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors, c.errors);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
