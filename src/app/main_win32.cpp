/*
 * Windows entry point: its arguments are ignored and OrvikPanomet's result becomes the exit code.
 */
#include <windows.h>

#include "app/orvik_panomet.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return panomet::OrvikPanomet(); }
