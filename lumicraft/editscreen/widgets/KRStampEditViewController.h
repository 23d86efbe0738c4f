#pragma once

#include "KRStandardEditViewController.h"

// The inspector of a selected stamp: the standard edit panel under its one tab.
class KRStampEditViewController : public KRStandardEditViewController
{
    Q_OBJECT
public:
    using KRStandardEditViewController::KRStandardEditViewController;
};
