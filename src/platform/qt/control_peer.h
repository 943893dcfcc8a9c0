#pragma once

#include <memory>

#include "platform/peers.h"

class QWidget;

namespace vcl::qt {

std::unique_ptr<ControlPeer> CreateControlPeer(QWidget& parent, ControlKind kind);
QWidget& WidgetOf(ControlPeer& peer);

}  // namespace vcl::qt
