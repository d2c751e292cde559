// Placeholder bodies; the menu and toolbar wiring replaces them.
#include "editor/frmMain.h"

void frmMain::AddMenuHandlers() {}
void frmMain::tbActions1_Action(const QString&) {}
