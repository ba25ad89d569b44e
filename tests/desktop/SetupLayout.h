#pragma once
// Where the controls of the setup dialog are, as polydra-headless lays it out.

#include <filesystem>
#include <optional>

namespace desktop {

struct Offset {
    int x = 0;
    int y = 0;
};

// Where the centre of a control of the setup dialog is, from the dialog's
// top-left corner, at scale 1. polydra-headless lays the dialog out with the
// same code and the same fonts; its `state` report gives the rectangles.
// `folder` holds the profile and the runner's files.
std::optional<Offset> SetupControlCentre(int controlId, const std::filesystem::path& folder);

}  // namespace desktop
