/*
 * Finds a handler by walking from the given table along the base links, testing entries in order,
 * so a derived class's entry hides a base entry for the same message.
 */
#include "platform/framework/ResponseTable.h"

#include <utility>

namespace fw {

bool ResponseEntry::Matches(const MessageRecord& record) const
{
    if (kind == Kind::Message) return record.message == key;
    // LOWORD drops the notification code, so one entry answers every notification of its control.
    return record.message == WM_COMMAND && LOWORD(record.wParam) == key;
}

ResponseTable::ResponseTable(const ResponseTable* base, std::vector<ResponseEntry> entries)
    : base_(base), entries_(std::move(entries))
{
}

ResponseHandler ResponseTable::Find(const MessageRecord& record) const
{
    for (const ResponseTable* table = this; table != nullptr; table = table->base_) {
        for (const ResponseEntry& entry : table->entries_) {
            if (entry.Matches(record)) return entry.handler;
        }
    }
    return nullptr;
}

}  // namespace fw
