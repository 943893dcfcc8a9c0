#pragma once

namespace vcl::qt {

// Makes screen readers meet the program's forms and edit fields through the interfaces of
// accessibility.cpp, not through Qt's own; once, before the first window shows.
void DescribeWindowsToScreenReaders();

}  // namespace vcl::qt
