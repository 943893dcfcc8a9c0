#pragma once

#include <memory>

#include "vcl/peers.h"

class QWidget;

namespace vcl::qt {

std::unique_ptr<ControlPeer> CreateControlPeer(QWidget& parent, ControlKind kind);
// The control's widget. A peer stands for its widget as a handle stands for a window: the
// widget itself may change through a const peer, as a window may through a const handle.
QWidget& WidgetOf(const ControlPeer& peer);

}  // namespace vcl::qt
