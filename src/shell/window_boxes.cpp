#include "shell/window_boxes.h"

namespace shell {

WindowBoxes::WindowBoxes() = default;
WindowBoxes::WindowBoxes(const WindowBoxes&) = default;
WindowBoxes::WindowBoxes(WindowBoxes&&) noexcept = default;
WindowBoxes& WindowBoxes::operator=(const WindowBoxes&) = default;
WindowBoxes& WindowBoxes::operator=(WindowBoxes&&) noexcept = default;
WindowBoxes::~WindowBoxes() = default;

} // namespace shell
