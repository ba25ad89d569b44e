#pragma once
// Reads the runner's `state` reports: the windows on screen, top first, and
// the controls of each.

#include <optional>
#include <sstream>
#include <string>
#include <vector>

struct ReportedControl {
    int id = 0;
    std::string kind;
    int left = 0, top = 0, right = 0, bottom = 0;  // screen coordinates
    std::string text;
    std::string flags;  // what follows the text: "checked focus", "sel 8", ...
    bool Has(const std::string& flag) const { return (" " + flags + " ").find(" " + flag + " ") != std::string::npos; }
    // The script line that clicks the control's centre.
    std::string Click() const
    {
        return "click " + std::to_string((left + right) / 2) + " " + std::to_string((top + bottom) / 2) + "\n";
    }
};

struct ReportedWindow {
    int left = 0, top = 0, right = 0, bottom = 0;  // screen coordinates
    std::string caption;
    std::string flags;
    std::vector<ReportedControl> controls;

    const ReportedControl* Control(int id) const
    {
        for (const ReportedControl& c : controls)
            if (c.id == id) return &c;
        return nullptr;
    }
    // The control with the keyboard focus, or 0.
    int Focus() const
    {
        for (const ReportedControl& c : controls)
            if (c.Has("focus")) return c.id;
        return 0;
    }
};

using Report = std::vector<ReportedWindow>;

namespace state_report_detail {

// The quoted text starting at 'from' (after the opening quote); moves 'from' past the closing one.
inline std::string Quoted(const std::string& line, std::size_t& from)
{
    std::size_t open = line.find('"', from);
    if (open == std::string::npos) return {};
    std::size_t close = line.find('"', open + 1);
    while (close != std::string::npos && line[close - 1] == '\\') close = line.find('"', close + 1);
    from = close == std::string::npos ? line.size() : close + 1;
    return line.substr(open + 1, close - open - 1);
}

inline std::string Trimmed(std::string text)
{
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
}

}  // namespace state_report_detail

// Every report in the runner's output, in order.
inline std::vector<Report> ParseReports(const std::string& output)
{
    using namespace state_report_detail;
    std::vector<Report> reports;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("state at ", 0) == 0) {
            reports.emplace_back();
        } else if (line.rfind("window ", 0) == 0 && !reports.empty()) {
            std::size_t at = 0;
            Quoted(line, at);  // class name
            ReportedWindow window;
            char comma = 0;
            std::istringstream(line.substr(at)) >> window.left >> comma >> window.top >> comma >> window.right >>
                comma >> window.bottom;
            window.caption = Quoted(line, at);
            window.flags = Trimmed(line.substr(at));
            reports.back().push_back(window);
        } else if (line.rfind("  control ", 0) == 0 && !reports.empty() && !reports.back().empty()) {
            std::istringstream words(line);
            std::string word;
            ReportedControl control;
            char comma = 0;
            words >> word >> control.id >> control.kind >> control.left >> comma >> control.top >> comma >>
                control.right >> comma >> control.bottom;
            std::size_t at = 0;
            control.text = Quoted(line, at);
            control.flags = Trimmed(line.substr(at));
            reports.back().back().controls.push_back(control);
        }
    }
    return reports;
}
