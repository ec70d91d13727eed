// The resources compiled into the program: boards 0 and 7, the flat piece sets, the window
// art, animations, icons, flags, sounds and the rain loop. Call once before loading any of
// them (a static library's resources are not registered on their own).
#pragma once

namespace chess {
void initCompiledResources();
}
