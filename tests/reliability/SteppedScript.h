#pragma once
// A script for the headless runner that is written while the program runs.
// The runner reads a line only when the program is idle, so each time it asks,
// `next` can look at the program's windows (the same thread, between two
// steps), check what it must, and give the next line, or nothing to end the
// script. Each call hands out exactly one line.

#include <functional>
#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <utility>

namespace reliability {

class SteppedScript : public std::streambuf {
public:
    using NextLine = std::function<std::optional<std::string>()>;

    explicit SteppedScript(NextLine next) : next_(std::move(next)) {}

    // How many lines the runner has taken so far.
    long LinesGiven() const { return linesGiven_; }

protected:
    int_type underflow() override
    {
        if (gptr() != egptr()) return traits_type::to_int_type(*gptr());
        std::optional<std::string> line = next_();
        if (!line) return traits_type::eof();
        ++linesGiven_;
        current_ = std::move(*line);
        current_ += '\n';
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    NextLine next_;
    std::string current_;
    long linesGiven_ = 0;
};

}  // namespace reliability
