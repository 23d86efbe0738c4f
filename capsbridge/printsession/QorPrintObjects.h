/*
 * QorPrintObjects.h: every print-session object at once.
 */
#pragma once

#include "QorPageFormat.h"
#include "QorPaper.h"
#include "QorPrintObject.h"
#include "QorPrintSession.h"
#include "QorPrintSettings.h"
