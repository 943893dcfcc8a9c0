#pragma once

#include <string>

#include "checks.h"

namespace e2e {

// The exe's version block, manifest and icon, read from the file as data.
void CheckResources(Tally& t, const std::wstring& exe);

}  // namespace e2e
