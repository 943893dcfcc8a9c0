#pragma once

#include "vcl/peers.h"

class QObject;
class QWidget;

namespace vcl::qt {

// The form's window (see WidgetOf in control_peer.h on why a const peer gives a widget to change).
QWidget& WidgetOf(const FormPeer& peer);
// The window, when `object` is a form's; else null.
QWidget* FormWidget(QObject* object);

}  // namespace vcl::qt
