/*
 * Reads a test script of timed sensor values into entries of exchange, name, index and value, plus
 * an optional repeat period. parse strips comments and blank lines, lets parseRepeat claim a
 * REPEAT line and hands other lines to parseLine, which uses splitName to split a word such as
 * DIST3; any bad line clears the list. load wraps readFile and parse, and scriptExchange maps a
 * running exchange count into the script's timeline.
 */
#include "kelmariscom/sim/SimScript.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Name
{
    const char* prefix;
    bool indexed;
};

// Order matters: splitName stops at the first matching prefix, so DIST must precede DI, or DIST1
// would be read as DI with the bad index ST1 and rejected.
const Name names[] = {
    {"MOTORADC", true}, {"DIST", true},  {"ADC", true},      {"DI", true},
    {"BUMPER", false},  {"BATT", false}, {"CURRENT", false},
};

// Indexed names need one to three digits and unindexed ones must match exactly, so BUMPER1 and
// DI1234 fail; index ranges are checked where entries are applied.
bool splitName(const std::string& word, std::string& name, int& index)
{
    for (const Name& known : names) {
        const std::string prefix = known.prefix;
        if (word.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = word.substr(prefix.size());
        if (!known.indexed)
            return rest.empty() && (name = prefix, index = 0, true);
        if (rest.empty() || rest.size() > 3 || rest.find_first_not_of("0123456789") != std::string::npos)
            return false;
        name = prefix;
        index = std::stoi(rest);
        return true;
    }
    return false;
}

} // namespace

const char* SimScript::formatHelp()
{
    return "Script format: one sensor value a line, \"[@N] NAME VALUE\", holding from exchange N\n"
           "on (0 when left out). NAME is DI<i> (0 or 1), ADC<i> (volts), DIST<n> (volts,\n"
           "sensors counted from 1), BUMPER (0 or 1), BATT (volts), CURRENT (amperes) or\n"
           "MOTORADC<i> (raw motor current). A line \"REPEAT N\" starts the script again every\n"
           "N exchanges (a connected link exchanges every 20 ms). \"#\" starts a comment.\n"
           "Example:\n"
           "  DI0 1\n"
           "  DIST1 2.5\n"
           "  @50 BUMPER 1\n";
}

// N has at most nine digits, and the value must fill its whole word with no word after it, so
// "2.5V" or "1 2" fail.
bool SimScript::parseLine(const std::string& line, Entry& entry) const
{
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (!word.empty() && word[0] == '@') {
        const std::string digits = word.substr(1);
        if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        entry.exchange = std::stoul(digits);
        in >> word;
    }
    if (!splitName(word, entry.name, entry.index))
        return false;
    std::string value;
    if (!(in >> value))
        return false;
    std::size_t used = 0;
    try {
        entry.value = std::stod(value, &used);
    } catch (...) {
        return false;
    }
    // Sensor values end as floats, a motor's converter value as an int: a value that
    // fits neither (NaN and infinities included) is as malformed as a word.
    const double limit = entry.name == "MOTORADC" ? 2147483647.0 : std::numeric_limits<float>::max();
    // Written this way so NaN, which compares false, is rejected too.
    if (!(std::fabs(entry.value) <= limit))
        return false;
    std::string extra;
    return used == value.size() && !(in >> extra);
}

// "REPEAT N": the whole script starts again every N exchanges.
bool SimScript::parseRepeat(const std::string& line, bool& isRepeat)
{
    std::istringstream in(line);
    std::string word;
    in >> word;
    // Other lines return true with isRepeat false; a second REPEAT fails because period is already
    // set, and REPEAT 0 fails below.
    isRepeat = word == "REPEAT";
    if (!isRepeat)
        return true;
    std::string digits, extra;
    if (!(in >> digits) || (in >> extra) || digits.empty() || digits.size() > 9
        || digits.find_first_not_of("0123456789") != std::string::npos || period > 0)
        return false;
    period = std::stoul(digits);
    return period > 0;
}

bool SimScript::parse(const std::string& text, std::string& error)
{
    list.clear();
    period = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        bool isRepeat = false;
        if (!parseRepeat(line, isRepeat)) {
            error = "line " + std::to_string(number) + ": expected \"REPEAT N\" once, N at least 1";
            list.clear();
            return false;
        }
        if (isRepeat)
            continue;
        Entry entry;
        if (!parseLine(line, entry)) {
            error = "line " + std::to_string(number) + ": expected \"[@N] NAME VALUE\"";
            list.clear();
            return false;
        }
        list.push_back(entry);
    }
    // Checked after all lines, since REPEAT may come last: scriptExchange stays below period, so
    // with REPEAT 50 an entry at @50 could never apply.
    for (const Entry& entry : list) {
        if (period > 0 && entry.exchange >= period) {
            error = "@" + std::to_string(entry.exchange) + " lies beyond the repeat of " + std::to_string(period)
                + " exchanges";
            list.clear();
            return false;
        }
    }
    return true;
}

// Returns an empty string on success with the contents appended to text, otherwise the reason;
// only regular files up to maximumFileSize are read, retrying reads cut short by a signal.
std::string SimScript::readFile(const std::string& fileName, std::string& text)
{
    // Without blocking: a FIFO named by mistake must not hold the simulator up.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    struct stat info
    { };
    std::string reason;
    if (::fstat(fd, &info) != 0)
        reason = std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        reason = std::strerror(EISDIR);
    else if (!S_ISREG(info.st_mode))
        reason = "not a regular file";
    else if (info.st_size > maximumFileSize)
        reason = "larger than " + std::to_string(maximumFileSize) + " bytes";
    char buffer[4096];
    while (reason.empty()) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            reason = std::strerror(errno);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return reason;
}

bool SimScript::load(const std::string& fileName, std::string& error, const std::string& shownName)
{
    const std::string& shown = shownName.empty() ? fileName : shownName;
    std::string text;
    const std::string reason = readFile(fileName, text);
    if (!reason.empty()) {
        error = "cannot read " + shown + ": " + reason;
        return false;
    }
    if (!parse(text, error)) {
        error = shown + ", " + error;
        return false;
    }
    return true;
}

// With REPEAT 50, exchange 137 maps to 37; without a repeat the count is used unchanged.
std::size_t SimScript::scriptExchange(std::size_t exchange) const
{
    return period > 0 ? exchange % period : exchange;
}
