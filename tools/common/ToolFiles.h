#pragma once

// How the developer tools take the file names of their command lines; plain C++, as
// kelmaris-sim has no Qt.

#include <filesystem>
#include <string>
#include <system_error>

namespace toolfiles {

// The name made absolute against the folder the tool was started in, right after the command
// line is read, so that nothing the tool does later (loading a chart makes the chart's folder
// the current one) moves the file. Empty stays empty: no file was given.
inline std::string absoluteName(const std::string& typed)
{
    if (typed.empty())
        return typed;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(typed, error);
    return error ? typed : absolute.string();
}

} // namespace toolfiles
