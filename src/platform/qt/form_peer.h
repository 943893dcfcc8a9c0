#pragma once

#include "platform/peers.h"

class QWidget;

namespace vcl::qt {

QWidget& WidgetOf(FormPeer& peer);

}  // namespace vcl::qt
