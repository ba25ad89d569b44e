#pragma once
// The framework's error report: "Error code = N. Continue?" under the caption
// "Application Error", with Yes and No. Returns the answer (IDYES or IDNO).
//
// Until message boxes exist it writes "Application Error: Error code = N.
// Continue?" to standard error and answers No; with them it becomes
// MessageBox(nullptr, text, "Application Error", MB_YESNO | MB_ICONHAND).

namespace fw {

int ShowErrorReport(int errorCode);

}  // namespace fw
