/*
 * Holds the display's single definition; the header's extern gives it external linkage.
 */
#include "ToolRoadDisplay.h"

const XvfbDisplay toolRoadDisplay("1280x1000x24");
