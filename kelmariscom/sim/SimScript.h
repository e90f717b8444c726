#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Sensor values the simulated robot reports, each from a given exchange on.
//
// One entry a line: "[@N] NAME VALUE", where N is the exchange from which the value
// holds (0 when left out). Names: DI<i> (0 or 1), ADC<i> (volts), DIST<n> (volts, n
// from 1), BUMPER (0 or 1), BATT (volts), CURRENT (amperes), MOTORADC<i> (raw motor
// current). A line "REPEAT N" makes the script start again every N exchanges; every N
// of an entry must then lie below it. "#" starts a comment; blank lines are skipped.
class SimScript
{
public:
    struct Entry
    {
        std::size_t exchange = 0;
        std::string name;
        int index = 0;
        double value = 0.0;
    };

    // False with a message naming the line when the text is not of that form.
    bool parse(const std::string& text, std::string& error);
    // The same of a file, whose messages name it as shownName when one is given (a tool names
    // it as typed while it reads it under its absolute name), else as fileName.
    bool load(const std::string& fileName, std::string& error, const std::string& shownName = {});
    const std::vector<Entry>& entries() const { return list; }
    // The exchange of the script that this exchange of the link plays.
    std::size_t scriptExchange(std::size_t exchange) const;
    std::size_t repeatPeriod() const { return period; }

    static const char* formatHelp();

private:
    static constexpr long long maximumFileSize = 1 << 20;

    bool parseLine(const std::string& line, Entry& entry) const;
    bool parseRepeat(const std::string& line, bool& isRepeat);
    // The file's text, or the reason why it cannot be read.
    static std::string readFile(const std::string& fileName, std::string& text);

    std::vector<Entry> list;
    std::size_t period = 0;
};
