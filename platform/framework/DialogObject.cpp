#include "platform/framework/DialogObject.h"

#include "platform/framework/Application.h"
#include "platform/win/WinApi.h"

namespace fw {

namespace {

// The object whose dialog CreateDialogParam or DialogBoxParam is making: it
// is attached to the first message its dialog procedure sees, which comes
// before WM_INITDIALOG (WM_SETFONT, or a control's WM_MEASUREITEM).
WindowObject* objectBeingMade = nullptr;

// One dialog procedure call in progress: whether its message went to the
// default processing, so that the dialog manager's defaults handle it.
struct DispatchFrame {
    const MessageRecord* record;
    bool defaulted;
    DispatchFrame* outer;
};
DispatchFrame* currentFrame = nullptr;

void AttachObject(WindowObject* object, HWND dialog)
{
    object->window = dialog;
    SetWindowUserData(dialog, object);
}

void DetachObject(WindowObject* object, HWND dialog)
{
    SetWindowUserData(dialog, nullptr);
    if (object->window == dialog) object->window = nullptr;
}

}  // namespace

FW_RESPONSES(DialogObject, WindowObject) {
    OnMessage(WM_INITDIALOG, &DialogObject::HandleInitDialog),
    OnMessage(WM_ACTIVATE, &DialogObject::HandleDialogActivate),
    OnMessage(WM_CLOSE, &DialogObject::HandleDialogClose),
    OnControl(IDOK, &DialogObject::Ok),
    OnControl(IDCANCEL, &DialogObject::Cancel),
};

DialogObject::DialogObject(WindowObject* parentObject, const char* resource) : WindowObject(parentObject, nullptr)
{
    if (IS_INTRESOURCE(resource)) {
        namedByNumber_ = true;
        templateNumber_ = resource;
    } else {
        templateText_ = resource;
    }
    attributes.style = 0;  // the template gives the style
    SetDialogMessageFilter(&IsDialogMessage);
}

DialogObject::~DialogObject()
{
    Application* application = TheApplication();
    if (application != nullptr && application->keyboardDialog == this) application->SetKeyboardDialog(nullptr);
    if (objectBeingMade == this) objectBeingMade = nullptr;
    // Destroyed here, while the object is still a dialog object, so that the
    // dialog's last messages reach its own table and default processing.
    if (window != nullptr) {
        HWND dialog = window;
        DestroyWindow(dialog);
        if (window != nullptr) DetachObject(this, dialog);
    }
}

void DialogObject::DefaultProcessing(MessageRecord& message)
{
    for (DispatchFrame* frame = currentFrame; frame != nullptr; frame = frame->outer) {
        if (frame->record == &message) frame->defaulted = true;
    }
}

bool DialogObject::Create()
{
    if (status < 0) return false;
    modal_ = false;
    HWND owner = parent != nullptr ? parent->window : nullptr;
    objectBeingMade = this;
    HWND made = CreateDialogParam(GetProgramInstance(), TemplateName(), owner, &DialogObject::DialogProcedure,
                                  reinterpret_cast<LPARAM>(this));
    if (objectBeingMade == this) objectBeingMade = nullptr;
    if (made == nullptr) {
        if (window != nullptr) DetachObject(this, window);
        if (status >= 0) status = statusCreateFailed;
        return false;
    }
    return true;
}

int DialogObject::Execute()
{
    if (status < 0) return status;
    modal_ = true;
    HWND owner = parent != nullptr ? parent->window : nullptr;
    objectBeingMade = this;
    int code = DialogBoxParam(GetProgramInstance(), TemplateName(), owner, &DialogObject::DialogProcedure,
                              reinterpret_cast<LPARAM>(this));
    if (objectBeingMade == this) objectBeingMade = nullptr;
    if (code < 0) {
        if (status >= 0) status = statusCreateFailed;
        return status;
    }
    return code;
}

void DialogObject::AfterCreate() {}

void DialogObject::Ok(MessageRecord&)
{
    if (CloseAllowed()) CloseDialog(IDOK);
}

void DialogObject::Cancel(MessageRecord&)
{
    CloseDialog(IDCANCEL);
}

void DialogObject::CloseDialog(int code)
{
    if (modal_) {
        EndDialog(window, code);
    } else {
        delete this;
    }
}

INT_PTR DialogObject::DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    WindowObject* object = ObjectFor(dialog);
    if (object == nullptr) return FALSE;
    if (message == WM_NCDESTROY) {
        DetachObject(object, dialog);
        return FALSE;
    }
    MessageRecord record { dialog, message, wParam, lParam, 1 };
    DispatchFrame frame { &record, false, currentFrame };
    currentFrame = &frame;
    object->Dispatch(record);  // may delete the object
    currentFrame = frame.outer;
    if (frame.defaulted) return FALSE;
    if (message == WM_INITDIALOG) return record.result != 0 ? TRUE : FALSE;
    return TRUE;
}

void DialogObject::HandleInitDialog(MessageRecord&)
{
    AfterCreate();
    if (status >= 0) return;
    // The creation fails: a modal dialog ends with the status before it is
    // shown, a modeless one is destroyed.
    if (modal_)
        EndDialog(window, status);
    else
        DestroyWindow(window);
}

void DialogObject::HandleDialogActivate(MessageRecord& message)
{
    Application* application = TheApplication();
    if (LOWORD(message.wParam) != WA_INACTIVE && !modal_ && application != nullptr) {
        application->SetKeyboardDialog(this);
    }
    DefaultProcessing(message);
}

// Close asks for control 2, whatever handles it.
void DialogObject::HandleDialogClose(MessageRecord&)
{
    HWND cancelButton = GetDlgItem(window, IDCANCEL);
    MessageRecord cancel { window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancelButton),
                           1 };
    Dispatch(cancel);
}

bool DialogObject::CloseAllowed()
{
    Application* application = TheApplication();
    bool isMainWindow = application != nullptr && application->mainWindow == this;
    return isMainWindow ? application->MayClose() : MayClose();
}

WindowObject* DialogObject::ObjectFor(HWND dialog)
{
    auto* object = static_cast<WindowObject*>(GetWindowUserData(dialog));
    if (object == nullptr && objectBeingMade != nullptr) {
        object = objectBeingMade;
        objectBeingMade = nullptr;
        AttachObject(object, dialog);
    }
    return object;
}

// The application's RunModal lives here, with the dialog objects it runs.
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
