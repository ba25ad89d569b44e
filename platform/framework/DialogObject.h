#pragma once
// The framework's dialog object: a window object whose window is a dialog
// made from a template resource. Modeless with Create(), modal with Execute()
// (or the application's RunModal, which also releases the object).
//
// AfterCreate runs on WM_INITDIALOG. Control notifications reach the handlers
// of the response tables by control identifier; controls 1 and 2 go to Ok and
// Cancel unless a derived table takes them, and WM_CLOSE goes as a
// notification of control 2 to whichever handler that is. Ok and Cancel end a modal dialog
// with IDOK or IDCANCEL and close (delete) a modeless one. A modeless dialog
// makes itself the application's keyboard dialog whenever it is activated.

#include <string>

#include "platform/framework/WindowObject.h"
#include "platform/win/WinTypes.h"

namespace fw {

class DialogObject : public WindowObject {
public:
    // resourceName: the dialog template's name (a text, or MAKEINTRESOURCE(n)).
    DialogObject(WindowObject* parent, const char* resourceName);
    // Stops being the keyboard dialog; the window goes as for any window object.
    ~DialogObject() override;

    // The dialog manager's default processing: the message is not handled here.
    void DefaultProcessing(MessageRecord& message) override;
    // Makes the modeless dialog, owned by the parent's window. Returns false,
    // with a negative status, when the dialog could not be made.
    bool Create() override;
    // Runs the dialog modally, owned by the parent's window, and returns its
    // end code; a negative status when the dialog could not be made.
    virtual int Execute();
    // Runs on WM_INITDIALOG, before the dialog is shown. Empty here; a
    // negative status set here makes the creation fail.
    void AfterCreate() override;

    // Control 1 (and Enter): ends a modal dialog with IDOK, closes a modeless one.
    virtual void Ok(MessageRecord& message);
    // Control 2 (and Esc and WM_CLOSE): ends a modal dialog with IDCANCEL,
    // closes a modeless one.
    virtual void Cancel(MessageRecord& message);

    // Ends a modal dialog with the code; a modeless one is deleted (with its window).
    void CloseDialog(int code);
    bool IsModal() const { return modal_; }

    // The dialog procedure of every dialog object's window.
    static INT_PTR DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    // The template's name as the maker gave it (kept as a copy of the text, or as the number).
    const char* TemplateName() const { return namedByNumber_ ? templateNumber_ : templateText_.c_str(); }

private:
    void HandleInitDialog(MessageRecord& message);
    void HandleDialogActivate(MessageRecord& message);
    void HandleDialogClose(MessageRecord& message);
    bool CloseAllowed();
    // The object of a dialog window: its user data, or the object whose
    // dialog is being made (which it then attaches to).
    static WindowObject* ObjectFor(HWND dialog);

    bool modal_ = false;
    bool namedByNumber_ = false;
    const char* templateNumber_ = nullptr;  // MAKEINTRESOURCE(n)
    std::string templateText_;

    FW_DECLARE_RESPONSES(DialogObject);
};

}  // namespace fw
