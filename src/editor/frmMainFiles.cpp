// Files that reach the window by other roads than File > Open: named on the
// command line, dropped on the window, or handed over by the system (Open
// With, the Dock on the Mac). Each is opened as File > Open opens a file.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "app/CommandLine.h"
#include "app/Dialogs.h"
#include "editor/frmMain.h"

namespace {
// The local files among the dropped items, in their order.
QStringList LocalFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    return files;
}
}  // namespace

void frmMain::OpenFiles(const QStringList& files) {
    if (files.isEmpty()) return;
    OpenFile(FileItem(files.constFirst()));
    if (files.size() > 1)
        Dialogs::current().ShowNotice(this, QStringLiteral("Files Not Opened"),
                                      CommandLine::NotOpenedText(files.mid(1)), QString());
}

void frmMain::OpenWhenShown(const QStringList& files) {
    m_filesAtStart = files;
    if (m_opened) OpenFilesAtStart();
}

void frmMain::OpenFilesAtStart() {
    if (m_filesAtStart.isEmpty()) return;
    // After the show event has been handled, so that every question and
    // notice of the opening stands over a window that is already there.
    QTimer::singleShot(0, this, [this] { OpenFiles(std::exchange(m_filesAtStart, {})); });
}

bool frmMain::TakeFileDrop(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const QStringList files = LocalFiles(drop->mimeData());
    if (files.isEmpty()) return false;
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        // Queued: the questions Open may ask must not run inside the
        // drag-and-drop loop of the program the file came from.
        QTimer::singleShot(0, this, [this, files] { OpenFiles(files); });
    return true;
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!TakeFileDrop(event)) QMainWindow::dragEnterEvent(event);
}

void frmMain::dragMoveEvent(QDragMoveEvent* event) {
    if (!TakeFileDrop(event)) QMainWindow::dragMoveEvent(event);
}

void frmMain::dropEvent(QDropEvent* event) {
    if (!TakeFileDrop(event)) QMainWindow::dropEvent(event);
}
