#pragma once

namespace vcl::qt {

// Puts a fence in front of Qt's answers to the accessibility bus (see accessibility_bus.cpp),
// now and whenever the bus is enabled later.
void FenceTheAccessibilityBus();

}  // namespace vcl::qt
