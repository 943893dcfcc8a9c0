#pragma once

#include "platform/peers.h"

class QWidget;

namespace vcl::qt {

// Like a window handle: the widget itself may change through a const peer.
QWidget& WidgetOf(const FormPeer& peer);

}  // namespace vcl::qt
