// Placeholder bodies; the application object replaces them.
#include "app/App.h"

#include <QCoreApplication>

namespace {
App* g_app = nullptr;
}

App::App() { g_app = this; }
App::~App() {
    if (g_app == this) g_app = nullptr;
}
App* App::instance() { return g_app; }
bool App::Event_Open() { return true; }
void App::LoadAnswerFile(const FileItem&) {}
bool App::ValidateAnswerFile(const FileItem&) { return false; }
void App::ExecuteMRUFunction(const FileItem& file) { LoadAnswerFile(file); }
void App::Quit() {
    m_quitRequested = true;
    QCoreApplication::exit(0);
}
