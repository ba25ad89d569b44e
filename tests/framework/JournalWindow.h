#pragma once
// A window object for the framework tests that notes what happens to it in a
// journal: the framework's hooks, its handlers, and the messages that reach
// its default processing (those the test asked to watch).

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/framework/WindowObject.h"

namespace fwtest {

using Journal = std::vector<std::string>;

class JournalWindow : public fw::WindowObject {
public:
    JournalWindow(Journal& journal, fw::WindowObject* parent = nullptr, const char* title = "Journal");
    ~JournalWindow() override;

    void DefaultProcessing(fw::MessageRecord& message) override;
    void AfterCreate() override;
    bool MayClose() override;

    // Messages whose arrival at default processing is noted ("default N").
    std::set<UINT> watched { WM_CREATE, WM_ACTIVATE, WM_USER + 1 };
    // Answers of MayClose in turn; true once they run out.
    std::vector<bool> mayCloseAnswers;
    // Runs at the end of AfterCreate (after SetTimer when timerPeriod > 0).
    std::function<void(JournalWindow&)> afterCreate;
    // A timer started by AfterCreate; every tick is noted, and tick number
    // closeAfterTicks posts WM_CLOSE.
    UINT timerPeriod = 0;
    int closeAfterTicks = 0;

private:
    void KeyDown(fw::MessageRecord& message);
    void Tick(fw::MessageRecord& message);
    void Note(const std::string& entry) { journal_.push_back(entry); }

    Journal& journal_;
    int ticks_ = 0;

    FW_DECLARE_RESPONSES(JournalWindow);
};

}  // namespace fwtest
