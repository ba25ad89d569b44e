#pragma once
// Everything GDI holds for a run, in one table: the stock objects, the pens,
// brushes and fonts made, and the device contexts taken, each found by its
// handle. An object selected into a live context cannot be deleted;
// releasing a context lets go of its objects. Each kind counts its own
// serial numbers (pen#1, pen#2, brush#1, ...). The system's object calls
// (GetStockObject, CreatePen, SelectObject, ...) live beside it.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObject.h"

namespace platform {

class GdiTable {
public:
    HDC CreateContext(const DcTarget& target);  // nullptr when the table is full
    bool FreeContext(HDC dc);
    // Every context of window draws nothing from now on.
    void DetachContexts(HWND window);
    DeviceContext* FindContext(HDC dc);

    HGDIOBJ Make(const GdiObject& object);  // nullptr when the table is full
    // Any object a handle names, stock objects included; nullptr when the
    // handle is stale or names nothing.
    const GdiObject* Resolve(HGDIOBJ object);
    // Returns the previously selected object of the same type, or nullptr
    // when the context or the object is unknown.
    HGDIOBJ Select(HDC dc, HGDIOBJ object);
    // Stock objects: true, nothing happens. Refused (false) for an unknown
    // handle and for an object selected into a live context.
    bool Delete(HGDIOBJ object);
    // The live font that was made for font, or nullptr.
    HGDIOBJ FindFont(const Font* font);

    // How many objects of a kind are alive (contexts: taken and not released).
    int LiveCount(GdiKind kind) const
    {
        switch (kind) {
        case GdiKind::Pen: return pens_.LiveCount();
        case GdiKind::Brush: return brushes_.LiveCount();
        case GdiKind::Font: return fonts_.LiveCount();
        case GdiKind::DeviceContext: return contexts_.LiveCount();
        default: return 0;
        }
    }
    // Forgets everything; handles of the old epoch are refused from then on.
    void Reset();

    // The stock objects of GetStockObject: constant handles, never counted,
    // never selection-counted, never deleted. nullptr (or an empty name) for
    // an index that names no stock object.
    static const GdiObject* Stock(int index);
    static HGDIOBJ StockHandle(int index);
    static std::string_view StockName(int index);  // "BLACK_PEN"

private:
    // Live records addressed by (slot, serial). Freed slots are kept on a
    // free list and reused, so a table that has reached its working size
    // allocates nothing more; serial numbers only ever grow (until Clear), so
    // a reused slot never answers to an old serial.
    template <class T>
    class Slots {
    public:
        struct Id {
            std::uint32_t slot = 0;
            std::uint64_t serial = 0;
        };

        // nullopt when every slot a handle can name is taken.
        std::optional<Id> Add(const T& value)
        {
            std::uint32_t slot = 0;
            if (firstFree_ != noSlot) {
                slot = firstFree_;
                firstFree_ = entries_[slot].nextFree;
            } else {
                if (entries_.size() >= GdiHandle::maxSlots) return std::nullopt;
                slot = static_cast<std::uint32_t>(entries_.size());
                entries_.emplace_back();
            }
            Entry& entry = entries_[slot];
            entry.serial = ++lastSerial_;
            entry.live = true;
            entry.value = value;
            ++liveCount_;
            return Id { slot, entry.serial };
        }

        T* Find(std::uint32_t slot, std::uint64_t serial)
        {
            if (slot >= entries_.size()) return nullptr;
            Entry& entry = entries_[slot];
            return entry.live && entry.serial == serial ? &entry.value : nullptr;
        }

        bool Remove(std::uint32_t slot, std::uint64_t serial)
        {
            if (Find(slot, serial) == nullptr) return false;
            Entry& entry = entries_[slot];
            entry.live = false;
            entry.value = T {};
            entry.nextFree = firstFree_;
            firstFree_ = slot;
            --liveCount_;
            return true;
        }

        // f(Id, T&) for every live record, in slot order.
        template <class F>
        void ForEachLive(F&& f)
        {
            for (std::uint32_t slot = 0; slot < entries_.size(); ++slot) {
                Entry& entry = entries_[slot];
                if (entry.live) f(Id { slot, entry.serial }, entry.value);
            }
        }

        int LiveCount() const { return liveCount_; }

        // Forgets every record and restarts the serial numbers.
        void Clear()
        {
            entries_.clear();
            firstFree_ = noSlot;
            lastSerial_ = 0;
            liveCount_ = 0;
        }

    private:
        static constexpr std::uint32_t noSlot = ~std::uint32_t { 0 };

        struct Entry {
            std::uint64_t serial = 0;
            bool live = false;
            std::uint32_t nextFree = noSlot;
            T value {};
        };

        std::vector<Entry> entries_;
        std::uint32_t firstFree_ = noSlot;
        std::uint64_t lastSerial_ = 0;
        int liveCount_ = 0;
    };

    // The table of made objects a kind names; nullptr for other kinds.
    Slots<GdiObject>* ObjectsOf(GdiKind kind);
    // Only objects that were made (not stock ones), for their bookkeeping.
    GdiObject* FindMade(HGDIOBJ object);
    void LetGo(HGDIOBJ object);
    GdiHandle HandleOf(GdiKind kind, std::uint32_t slot, std::uint64_t serial) const;

    Slots<GdiObject> pens_;
    Slots<GdiObject> brushes_;
    Slots<GdiObject> fonts_;
    Slots<DeviceContext> contexts_;
    std::uint32_t epoch_ = 0;
};

// The run's one table.
GdiTable& Gdi();

// What the window manager needs beyond the system's calls: contexts made for
// a draw target (freed by ReleaseDC or EndPaint), and detached when their
// window goes: a destroyed window's contexts stay valid handles but draw
// nothing.
HDC CreateDeviceContext(const DcTarget& target);
void FreeDeviceContext(HDC dc);
void DetachDeviceContexts(HWND window);
// Frees everything (StopPlatform).
void ResetGdi();

// Handles for the text engine's fonts, so that dialogs and controls can pass
// fonts around as HFONT (WM_SETFONT) and select them into device contexts.
// The system font gives the stock SYSTEM_FONT. Any other font gets a handle
// on first use and keeps it until DeleteObject frees it (it counts as a live
// font until then); nullptr gives nullptr.
HFONT FontHandleFor(const Font* font);

}  // namespace platform
