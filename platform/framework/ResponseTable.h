#pragma once
// Per-class response tables, and the message record their handlers take.
// Each window class lists which message number, or which control identifier,
// goes to which of its handlers, and chains to the table of its base class.
// Dispatch asks the most derived class's table first, then its bases' in
// turn; a message that no table answers goes to the window's default
// processing. Adding a handler is one line:
//
//   class FigureWindow : public SaverWindow {
//       ...
//       void AnimationTick(fw::MessageRecord& message);
//       FW_DECLARE_RESPONSES(FigureWindow);
//   };
//
//   FW_RESPONSES(FigureWindow, SaverWindow) {
//       OnMessage(WM_TIMER, &FigureWindow::AnimationTick),
//   };
//
// OnMessage(number, handler) answers a message by its number. OnControl(id,
// handler) answers WM_COMMAND from the control with that identifier. WM_COMMAND
// is packed as LOWORD(wParam) = control identifier, HIWORD(wParam) =
// notification code (BN_CLICKED, CBN_SELCHANGE, ...), lParam = the control's
// window (0 when the command comes from no control). Within one table the
// entries are tried in the order written, and the first that matches wins.
//
// FW_DECLARE_RESPONSES may stand in any access section of the class.

#include <initializer_list>
#include <type_traits>
#include <vector>

#include "platform/win/WinTypes.h"

namespace fw {

// One window message as the framework hands it to a handler: the window, the
// message number, its two parameters, and the result the window procedure
// returns. Handlers that do not set the result leave it at 1.
struct MessageRecord {
    HWND window = nullptr;
    UINT message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LONG result = 1;
};

class WindowObject;

using ResponseHandler = void (WindowObject::*)(MessageRecord&);

struct ResponseEntry {
    enum class Kind : unsigned char { Message, Control };

    Kind kind = Kind::Message;
    UINT key = 0;  // the message number, or the control identifier
    ResponseHandler handler = nullptr;

    bool Matches(const MessageRecord& record) const;
};

// An entry while it still names its handler by the class that declares it, so
// that a table accepts only handlers of its own class and of that class's bases.
template <class Owner>
struct Response {
    ResponseEntry::Kind kind;
    UINT key;
    void (Owner::*handler)(MessageRecord&);

    constexpr Response(ResponseEntry::Kind entryKind, UINT entryKey, void (Owner::*entryHandler)(MessageRecord&))
        : kind(entryKind), key(entryKey), handler(entryHandler)
    {
    }

    // A base class's handler serves in a derived class's table.
    template <class Base>
    requires(std::is_base_of_v<Base, Owner> &&
             !std::is_same_v<Base, Owner>) constexpr Response(const Response<Base>& base)
        : kind(base.kind), key(base.key), handler(base.handler)
    {
    }

    ResponseEntry Erased() const
    {
        static_assert(std::is_base_of_v<WindowObject, Owner>, "handlers belong to window objects");
        return { kind, key, static_cast<ResponseHandler>(handler) };
    }
};

class ResponseTable {
public:
    ResponseTable(const ResponseTable* base, std::vector<ResponseEntry> entries);

    // The handler for the message: this table's first match, else the base's; nullptr if none.
    ResponseHandler Find(const MessageRecord& record) const;

private:
    const ResponseTable* base_;
    std::vector<ResponseEntry> entries_;
};

// Reaches each class's table for the chaining; the tables are friends of it.
struct ResponseTableAccess {
    template <class Class>
    static const ResponseTable* TableOf()
    {
        return &Class::classResponses;
    }
};

// The table of Class, chained to the table of Base.
template <class Class, class Base>
class ChainedResponses : public ResponseTable {
public:
    ChainedResponses(std::initializer_list<Response<Class>> responses)
        : ResponseTable(ResponseTableAccess::TableOf<Base>(), Erase(responses))
    {
    }

private:
    static std::vector<ResponseEntry> Erase(std::initializer_list<Response<Class>> responses)
    {
        std::vector<ResponseEntry> entries;
        entries.reserve(responses.size());
        for (const Response<Class>& response : responses) entries.push_back(response.Erased());
        return entries;
    }
};

}  // namespace fw

// Inside the class: declares its table and hands it to dispatch.
#define FW_DECLARE_RESPONSES(Class)                                                                                    \
    friend struct ::fw::ResponseTableAccess;                                                                           \
    static const ::fw::ResponseTable classResponses;                                                                   \
    const ::fw::ResponseTable& Responses() const override                                                              \
    {                                                                                                                  \
        return classResponses;                                                                                         \
    }                                                                                                                  \
    static_assert(true, #Class " has a response table")

// In the class's source file, followed by the braced list of its entries and ';'.
#define FW_RESPONSES(Class, Base)                                                                                      \
    static_assert(std::is_base_of_v<Base, Class> && !std::is_same_v<Base, Class>,                                      \
                  #Class " chains its responses to a base class");                                                     \
    const ::fw::ResponseTable Class::classResponses = ::fw::ChainedResponses<Class, Base>
