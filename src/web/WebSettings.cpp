/*
 * One function-local static holds the settings; install overwrites it, current reads it.
 */
#include "web/WebSettings.h"

namespace {
WebSettings& slot() {
    static WebSettings settings;
    return settings;
}
}  // namespace

const WebSettings& WebSettings::current() {
    return slot();
}

void WebSettings::install(const WebSettings& settings) {
    slot() = settings;
}
