// Placeholder body; the update check replaces it.
#include "app/App.h"

bool App::InstalledVersionOK() { return true; }
