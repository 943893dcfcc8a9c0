#pragma once

#include <QFont>
#include <cstdint>

#include "vcl/peers.h"

namespace vcl::qt {

// A negative height is the character height in pixels, as the form describes its fonts.
QFont FontFor(const ScaledFont& scaled);

// The font's line height as the form's design measured it: the font's Windows ascent and
// descent, each rounded at the font's size. Qt's own line height follows other tables of the
// font and is a few pixels less for Tahoma, which would shrink the whole form.
int32_t DesignLineHeight(const QFont& font);

}  // namespace vcl::qt
