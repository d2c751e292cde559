// Placeholder bodies; the file commands replace them.
#include "editor/frmMain.h"

void frmMain::actNewAnswerFile() {}
void frmMain::actFileOpen() {}
void frmMain::actFileSave() {}
void frmMain::actSaveAs() {}
void frmMain::actViewAsAnswersTXT() {}
void frmMain::GetNewFile() {}
void frmMain::SaveCurrentFile() {}
