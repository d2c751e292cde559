#include "editor/StartupController.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

#include "editor/StartupStatus.h"

namespace {
// A window that is never painted (hidden at once, say) still starts after this.
constexpr int kStartWithoutPaintMs = 1000;
constexpr int kAfterPaintMs = 100;

// Runs `then` once, after the first paint of the watched widget has been
// handled, so that nothing start-up does can come before the window is drawn.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* watched, std::function<void()> then)
        : QObject(watched), m_watched(watched), m_then(std::move(then)) {
        watched->installEventFilter(this);
        QTimer::singleShot(kStartWithoutPaintMs, this, [this] { fire(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The frame reaches the screen after the paint is handled; the short
        // pause lets the window system show it before the worker's commands
        // and look-ups compete with it for the processor.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(kAfterPaintMs, this, [this] { fire(); });
        return false;
    }

private:
    void fire() {
        if (m_fired) return;
        m_fired = true;
        m_watched->removeEventFilter(this);
        m_then();
        deleteLater();
    }

    QWidget* m_watched;
    std::function<void()> m_then;
    bool m_fired = false;
};
}  // namespace

StartupController::StartupController(std::optional<StartupSettings> settings, StartupStatus* line,
                                     QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_line(line) {
    setObjectName(QStringLiteral("startupController"));
    m_complete = !m_settings;
}

Startup* StartupController::launch(StartupSettings settings) {
    auto* startup = new Startup(std::move(settings), this);
    connect(startup, &Startup::waitStarted, m_line, &StartupStatus::ShowWait);
    connect(m_line, &StartupStatus::skipClicked, startup, &Startup::skip);
    return startup;
}

void StartupController::startAfterFirstPaint(QWidget* painted) {
    if (!m_settings || m_startup) return;
    m_startup = launch(*m_settings);
    connect(m_startup, &Startup::groupsChosen, this, [this](const StartupGroups& groups) {
        m_sourceText = StartupStatus::SourceText(groups, Startup::hostOf(m_settings->groupFileUrl));
        emit groupsChosen(groups.choice);
    });
    connect(m_startup, &Startup::versionFetched, this,
            [this](const QString& text) { emit versionFetched(text, m_settings->installerUrl); });
    connect(m_startup, &Startup::completed, this, [this] {
        m_complete = true;
        m_line->ShowDone(m_sourceText);
        emit completed();
    });
    new AfterFirstPaint(painted, [startup = m_startup] { startup->start(); });
}

bool StartupController::lookupRunning() const {
    return m_lookup && !m_lookup->finished();
}

void StartupController::cancelLookup() {
    delete std::exchange(m_lookup, nullptr);
}

void StartupController::lookUpCurrentGroup() {
    cancelLookup();
    if (!m_settings || !m_complete) return;
    StartupSettings settings = *m_settings;
    settings.currentGroupOnly = true;
    m_lookup = launch(std::move(settings));
    connect(m_lookup, &Startup::groupsChosen, this, [this](const StartupGroups& groups) {
        emit currentGroupFound(groups.choice.preselect);
    });
    connect(m_lookup, &Startup::completed, this, [this] { m_line->ShowDone(m_sourceText); });
    m_lookup->start();
}
