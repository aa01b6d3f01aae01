// Keeping a window on its screen, whatever its scaling and however small the screen.
#pragma once

class QWidget;

namespace kelmira {

// Fits a top-level window, its frame included, into the available area of its screen
// (the desktop less its panels): no larger than that area, nor smaller than the window's
// own minimum, and moved in where it would stand out on any side.
void FitOnScreen(QWidget* window);

}  // namespace kelmira
