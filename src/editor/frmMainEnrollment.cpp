// Placeholder bodies; the enrollment-file command replaces them.
#include "editor/frmMain.h"

void frmMain::actGenerateEnrollmentFile() {}
void frmMain::UpdateDataFile() {}
