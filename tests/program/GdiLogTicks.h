#pragma once
// The GDI log of a saver run, cut into its ticks: everything from one
// "WM_TIMER" line to the next.

#include <sstream>
#include <string>
#include <vector>

struct LoggedTick {
    std::vector<std::string> lines;

    // The lines of the tick that start with the call's name.
    std::vector<std::string> Calls(const std::string& name) const
    {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            if (line.rfind(name + " ", 0) == 0 || line == name) found.push_back(line);
        return found;
    }
};

inline std::vector<LoggedTick> SplitTicks(const std::vector<std::string>& log)
{
    std::vector<LoggedTick> ticks;
    for (const std::string& line : log) {
        if (line == "WM_TIMER")
            ticks.emplace_back();
        else if (!ticks.empty())
            ticks.back().lines.push_back(line);
    }
    return ticks;
}

// "Polyline #rrggbb X1,Y1 X2,Y2 ...": the colour, then the points as text.
struct LoggedPolyline {
    std::string colour;
    std::string points;
};

inline LoggedPolyline ParsePolyline(const std::string& line)
{
    std::istringstream words(line);
    std::string call;
    LoggedPolyline polyline;
    words >> call >> polyline.colour;
    std::getline(words, polyline.points);
    return polyline;
}

// "SetPixel X Y #rrggbb" without the call's name.
inline std::string PixelOf(const std::string& line)
{
    return line.substr(std::string("SetPixel ").size());
}
