#pragma once
// SaverApp: the program's application object. It chooses the start mode from
// the first command-line argument, makes the main window for it, and runs a
// message pump that calls Idle whenever the queue is empty.

#include "platform/framework/Application.h"

class SaverApp : public fw::Application {
public:
    SaverApp();
    ~SaverApp() override;

    // "/c" or "-c" as the first argument: the setup dialog; anything else: the saver.
    void ChooseMainWindow() override;
    // Takes and dispatches messages until WM_QUIT; with the queue empty it
    // calls Idle and then sleeps until the next message or timer, so that a
    // running saver costs next to no processor time.
    void PumpMessages() override;
    // The main window's idle step in saver mode; nothing in configure mode.
    virtual void Idle();

    bool configureMode = false;
};

// The one SaverApp of the running program.
SaverApp& TheSaverApp();
