#pragma once
// The stock objects of GetStockObject. Their handles are constants: they are
// never counted, never selected-counted and never deleted.

#include <string_view>

#include "platform/gdi/GdiObject.h"

namespace platform {

class StockObjects {
public:
    // nullptr for an index that names no stock object.
    static const GdiObject* At(int index);
    static HGDIOBJ Handle(int index);
    static std::string_view Name(int index);  // "BLACK_PEN"; empty when unknown
};

}  // namespace platform
