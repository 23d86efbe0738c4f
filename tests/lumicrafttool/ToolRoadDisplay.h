#pragma once

#include "XvfbDisplay.h"

// The display of the tool's road tests (one program): 1280 x 1000 with a window manager, started
// before main so that the program's application and the programs it starts open on it.
extern const XvfbDisplay toolRoadDisplay;
