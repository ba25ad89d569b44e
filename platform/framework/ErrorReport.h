#pragma once
// The framework's error report: "Error code = N. Continue?" under the caption
// "Application Error", with Yes and No and the stop icon, owned by no window.
// Returns the answer (IDYES or IDNO).

namespace fw {

int ShowErrorReport(int errorCode);

}  // namespace fw
