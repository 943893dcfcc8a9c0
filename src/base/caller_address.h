#pragma once
// Where a function was called from, for the last-resort report of where an error was raised.
// The compiler's builtin is the one portable way on both our compilers (g++ and mingw's g++);
// it must be expanded inside the function whose caller it names, which must not be inlined.

#define VCL_NOINLINE __attribute__((noinline))
#define VCL_CALLER_ADDRESS() __builtin_return_address(0)
