#pragma once

#include <memory>

#include "platform/peers.h"

class QWidget;

namespace vcl::qt {

std::unique_ptr<ControlPeer> CreateControlPeer(QWidget& parent, ControlKind kind);
// Like a window handle: the widget itself may change through a const peer.
QWidget& WidgetOf(const ControlPeer& peer);

}  // namespace vcl::qt
