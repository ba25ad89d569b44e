#pragma once
// A small Wayland compositor of the tests' own, for a client that locks the
// session: wl_compositor and wl_shm (each commit's buffer is read, and its
// damaged parts shown),
// outputs with a mode, a seat with a US keyboard and a pointer, and the
// session-lock manager (ext-session-lock-v1), which grants a lock, or
// refuses it, or is left out. It runs on a thread of its own on a socket in
// the XDG_RUNTIME_DIR it is given; the test asks it what the client did and
// drives the keyboard and the pointer through it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lockcompositor {

enum class LockAnswer {
    Grant,     // `locked`, unless another client's lock is still granted
    Refuse,    // `finished` at once
    NoGlobal,  // no session-lock manager offered at all
};

struct OutputMode {
    int width = 0;
    int height = 0;
};

struct CompositorOptions {
    std::vector<OutputMode> outputs = { { 640, 480 }, { 320, 240 } };
    LockAnswer lockAnswer = LockAnswer::Grant;
    // Keep each committed buffer until the next commit, as a compositor that
    // reads the client's buffer when it repaints does (the client then needs
    // two buffers); otherwise release it at once, having copied it.
    bool holdBuffers = false;
};

// What an output's lock surface shows after the last commit: as a
// compositor keeps it, only the damaged parts of a commit are new.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
    std::size_t Count(std::uint32_t colour) const;
    std::size_t NonBlack() const;
    // The mean position of the pixels of that colour ({-1, -1}: none).
    std::pair<double, double> Centre(std::uint32_t colour) const;
};

// What the clients did, as the compositor saw it.
struct LockRecord {
    int locksAsked = 0;
    int locksGranted = 0;
    int unlocks = 0;             // unlock_and_destroy
    bool sessionLocked = false;  // granted and not unlocked (a client that died leaves it locked)
    int surfacesMade = 0;        // wl_surface objects, of every client
    int protocolErrors = 0;      // the compositor posted one
    int cursorsSet = 0;          // wl_pointer.set_cursor requests
    bool cursorHidden = false;   // the last one set no image
    int cursorWidth = 0;         // of the image the last one set
    int cursorHeight = 0;
    std::vector<long> damagedPixels;  // on the first output's lock surface, one entry per commit
    // Commits on the first output's lock surface whose whole buffer differs
    // from what was shown with only the damaged parts taken: a compositor
    // that repaints from the buffer would show stale pixels.
    int staleCommits = 0;
    int buffersUsed = 0;  // different buffers committed there
};

class LockCompositor {
public:
    LockCompositor();
    ~LockCompositor();
    LockCompositor(const LockCompositor&) = delete;
    LockCompositor& operator=(const LockCompositor&) = delete;

    // Starts it on a socket in `runtimeFolder` (made 0700 by the caller); an
    // empty text when it runs, else why not.
    std::string Start(const std::string& runtimeFolder, const CompositorOptions& options);
    // WAYLAND_DISPLAY for its clients.
    const std::string& SocketName() const { return socketName_; }

    LockRecord Record();
    // What the lock surface on that output of the last granted lock showed last.
    Picture OutputPicture(std::size_t output);

    // Key presses and releases by Linux input code, to the lock surface of
    // the first output that has one (the keyboard's focus); modifiers follow
    // the US keymap.
    void Key(std::uint32_t code, bool pressed);
    void Tap(std::uint32_t code);
    // Types the letters, digits and Return ('\r') of `text`.
    void Type(const std::string& text);
    // The pointer onto that output's lock surface, at (x, y) on it.
    void MovePointer(std::size_t output, int x, int y);
    // A press and a release of a pointer button (BTN_LEFT, ...) where the pointer is.
    void Click(std::uint32_t button);
    // A new output, announced to every client.
    void AddOutput(OutputMode mode);
    // The output goes (unplugged); the others keep their numbers.
    void RemoveOutput(std::size_t output);
    // Ends the granted lock as a compositor with a way of its own to unlock
    // does (`finished`); the client is to answer with unlock_and_destroy.
    void FinishLock();
    // Closes the connection of the client that holds the lock.
    void DisconnectLockClient();

    // The compositor's state, kept on its thread.
    struct Server;

private:
    void Call(const std::function<void(Server&)>& work);

    std::unique_ptr<Server> server_;
    std::string socketName_;
};

}  // namespace lockcompositor
