#pragma once
// The application icon, drawn into the program at build time.

class QIcon;

namespace vcl::qt {

// The 32 x 32 application icon.
const QIcon& ApplicationIcon();

}  // namespace vcl::qt
