// <windows.h> for this layer. Its A/W macros would rename our own functions
// of the same names (FormatMessage, WriteProfileString) in every file that
// includes it, so those macros are removed; the layer calls the A or W
// function by its full name.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef FormatMessage
#undef WriteProfileString
