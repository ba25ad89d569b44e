// The application's RunModal: a dialog object run modally and released.

#include "platform/framework/Application.h"
#include "platform/framework/DialogObject.h"
#include "platform/win/WinTypes.h"

namespace fw {

std::int16_t Application::RunModal(DialogObject* dialog)
{
    // An object that is not usable is released without a word.
    if (dialog == nullptr || dialog->status < 0) {
        delete dialog;
        return IDCANCEL;
    }
    int code = dialog->Execute();
    delete dialog;
    if (code < 0) {
        ErrorReport(code);
        return IDCANCEL;
    }
    return static_cast<std::int16_t>(code);
}

}  // namespace fw
