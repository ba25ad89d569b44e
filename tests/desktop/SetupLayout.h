#pragma once
// Where the setup dialog's controls are, from the dialog's top-left corner.
// polydra-headless lays the dialog out with the same code and the same fonts
// as polydra; its `state` report gives the rectangles.

#include <filesystem>
#include <optional>

namespace desktop {

struct Offset {
    int x = 0;
    int y = 0;
};

// The centre of the control with that id; `folder` holds the run's files.
std::optional<Offset> SetupControlCentre(int controlId, const std::filesystem::path& folder);

}  // namespace desktop
