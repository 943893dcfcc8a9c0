#pragma once
// Counts the C++ heap allocations of the whole benchmark process (operator new is replaced in
// allocations.cpp), so that a figure can say how many a tick makes.

namespace bench {

long Allocations();

}  // namespace bench
