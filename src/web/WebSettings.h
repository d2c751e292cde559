#pragma once
// Request settings of the web module. The editor always uses the defaults;
// tests install shorter time-outs and their own certificate authority.
#include <QString>

struct WebSettings {
    // Upper bound of each single request, connection included.
    int timeoutSeconds = 10;
    // A PEM file of one more trusted authority; empty uses only the system's.
    QString extraCaFile;
    // Every connection goes to 127.0.0.1 (same port), whatever host the
    // address names, so that tests of names nothing serves send no look-up
    // beyond this machine.
    bool connectToLoopBack = false;

    static const WebSettings& current();
    // Replaces the settings until the next install; install({}) restores the defaults.
    static void install(const WebSettings& settings);
};
