#pragma once

// The network-availability test.
class WNSystemNetworkEnvironment
{
public:
    // True when some network interface other than loopback is up and running (has a carrier or an
    // established link, as a connected PPP link has); false when none is or the interfaces cannot
    // be read.
    static bool isNetworkAvailable();
};
