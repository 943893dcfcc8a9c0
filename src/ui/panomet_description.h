#pragma once

#include "vcl/form_description.h"

namespace panomet {

// The main window as designed at 96 pixels per inch.
extern const vcl::FormDescription kForm1Description;

}  // namespace panomet
