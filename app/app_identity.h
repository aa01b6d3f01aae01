// The application's identity: its name, the caption of every message box, its
// version and the desktop entry that the window belongs to.
#pragma once

namespace kelmira {

// Names the application: "Kelmira" is the caption of every message box.
void SetApplicationTitle();

}  // namespace kelmira
