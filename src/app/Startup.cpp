#include "app/Startup.h"

#include <QThread>
#include <QUrl>

#include "BuildConfig.h"
#include "common/SizeBounds.h"
#include "web/modWebComm.h"

namespace {
// How long destruction waits for a worker still in a wait; every wait reacts
// to a cancel within a fraction of a second.
constexpr unsigned long kWorkerEndWaitMs = 3000;

bool isToolStep(GroupSourceChoice::Step step) {
    using Step = GroupSourceChoice::Step;
    return step == Step::AskGroupTool || step == Step::AskGroupToolAgain ||
           step == Step::AskGroupToolLast;
}
}  // namespace

StartupSettings StartupSettings::Real() {
    StartupSettings settings;
    settings.groupFileUrl = QString::fromUtf8(BuildConfig::kGroupFileUrl);
    settings.versionFileUrl = QString::fromUtf8(BuildConfig::kUpdateInfoUrl);
    settings.installerUrl = QString::fromUtf8(BuildConfig::kInstallerUrl);
    settings.seams = GroupSourceSeams::Real();
    return settings;
}

// ---- The worker's side ----

StartupWorker::StartupWorker(StartupSettings settings, std::shared_ptr<WaitLimits> limits)
    : m_settings(std::move(settings)), m_limits(std::move(limits)) {}

void StartupWorker::run() {
    const WaitLimits::Scope scope(*m_limits);
    m_limits->setDeadline(m_limits->now() + m_settings.wholeDeadline);
    emit groupsChosen(chooseGroups());
    emit versionFetched(m_settings.currentGroupOnly ? QString() : fetchVersionFile());
    emit done();
}

StartupGroups StartupWorker::chooseGroups() {
    using Step = GroupSourceChoice::Step;
    StartupGroups out;
    // A skipped group tool is not asked again during this start-up.
    bool toolSkipped = false;
    GroupSourceSeams seams = m_settings.seams;
    if (seams.askGroupTool) {
        seams.askGroupTool = [ask = seams.askGroupTool, &toolSkipped] {
            return toolSkipped ? GroupPick() : ask();
        };
    }
    GroupSourceChoice choice = m_settings.currentGroupOnly
                                   ? GroupSourceChoice::LookUpCurrentGroup(std::move(seams))
                                   : GroupSourceChoice::FillList(std::move(seams));
    // Reading a large group file gives up as soon as its wait is skipped or
    // a deadline passes, like the fetch before it.
    choice.setStop([limits = m_limits] { return limits->expired(); });
    const QString groupHost = Startup::hostOf(m_settings.groupFileUrl);
    while (!choice.done()) {
        const Step step = choice.nextStep();
        if (isToolStep(step) && !toolSkipped && m_settings.seams.askGroupTool) {
            emit waitStarted(m_limits->beginStep(), StartupWait::GroupTool, QString());
            choice.runNextStep();
            toolSkipped = m_limits->cancelled();
            continue;
        }
        // The fallbacks get a step of their own: a skipped web copy does not
        // give up the delivered copy, the whole deadline still does.
        if (step == Step::ReadDeliveredCopy || step == Step::GuessFromNetworkRanges)
            m_limits->beginStep();
        if (step == Step::FetchWebCopy) {
            // Both tries share one wait and one deadline.
            const auto deadline = m_limits->now() + m_settings.groupFileDeadline;
            emit waitStarted(m_limits->beginStep(deadline), StartupWait::GroupFile, groupHost);
        }
        if ((step == Step::FetchWebCopy || step == Step::FetchWebCopyAgain) &&
            m_limits->cancelled()) {
            out.webCopySkipped = true;
            choice.skipWebCopy();
            continue;
        }
        choice.runNextStep();
        if ((step == Step::FetchWebCopy || step == Step::FetchWebCopyAgain) &&
            m_limits->cancelled())
            out.webCopySkipped = true;
    }
    out.choice = choice.result();
    return out;
}

QString StartupWorker::fetchVersionFile() {
    const auto deadline = m_limits->now() + m_settings.versionFileDeadline;
    emit waitStarted(m_limits->beginStep(deadline), StartupWait::VersionFile,
                     Startup::hostOf(m_settings.versionFileUrl));
    const QString text =
        modWebComm::GetWebPageUnfiltered(m_settings.versionFileUrl, true, SizeBounds::kVersionFile);
    // A skipped wait offers no update, whatever arrived meanwhile.
    return m_limits->cancelled() ? QString() : text;
}

// ---- The GUI thread's side ----

Startup::Startup(StartupSettings settings, QObject* parent)
    : QObject(parent),
      m_settings(std::move(settings)),
      m_limits(m_settings.clock ? std::make_shared<WaitLimits>(m_settings.clock)
                                : std::make_shared<WaitLimits>()) {
    qRegisterMetaType<StartupGroups>();
    qRegisterMetaType<StartupWait>();
    m_bound.setSingleShot(true);
    connect(&m_bound, &QTimer::timeout, this, &Startup::reachBound);
}

Startup::~Startup() {
    if (!m_thread) return;
    m_limits->setDeadline(m_limits->now());
    m_limits->cancel(m_limits->currentStep());
    if (m_thread->wait(kWorkerEndWaitMs)) {
        delete m_thread;
        delete m_worker;
    }
    // A worker that does not end in time is left to the end of the process:
    // destroying a running thread would abort it.
}

QString Startup::hostOf(const QString& url) {
    const QString absolute =
        url.contains(QStringLiteral("://")) ? url : QStringLiteral("http://") + url;
    const QString host = QUrl(absolute).host();
    return host.isEmpty() ? url : host;
}

void Startup::start() {
    if (m_started) return;
    m_started = true;
    m_worker = new StartupWorker(m_settings, m_limits);
    connect(m_worker, &StartupWorker::waitStarted, this, &Startup::onWait, Qt::QueuedConnection);
    connect(m_worker, &StartupWorker::groupsChosen, this, &Startup::onGroups, Qt::QueuedConnection);
    connect(m_worker, &StartupWorker::versionFetched, this, &Startup::onVersion,
            Qt::QueuedConnection);
    connect(m_worker, &StartupWorker::done, this, &Startup::onWorkerDone, Qt::QueuedConnection);
    StartupWorker* worker = m_worker;
    m_thread = QThread::create([worker] { worker->run(); });
    m_bound.start(m_settings.hardBound);
    m_thread->start();
}

void Startup::skip() {
    m_limits->cancel(m_currentStep);
}

void Startup::onWait(int step, StartupWait what, const QString& host) {
    if (m_finished) return;
    m_currentStep = step;
    emit waitStarted(what, host);
}

void Startup::onGroups(const StartupGroups& groups) {
    if (m_groupsDone) return;
    m_groupsDone = true;
    emit groupsChosen(groups);
}

void Startup::onVersion(const QString& text) {
    if (m_versionDone || !m_groupsDone) return;
    // The update question may be open while this runs; start-up is complete
    // once it is answered.
    emit versionFetched(text);
    m_versionDone = true;
    if (m_workerDone) finish();
}

void Startup::onWorkerDone() {
    m_workerDone = true;
    if (m_versionDone) finish();
}

void Startup::reachBound() {
    if (m_finished) return;
    // Every wait of the worker ends now; what it has not delivered yet takes
    // the result of a time-out.
    m_limits->setDeadline(m_limits->now());
    m_limits->cancel(m_limits->currentStep());
    if (!m_groupsDone && m_settings.currentGroupOnly) {
        StartupGroups groups;
        groups.boundReached = true;
        onGroups(groups);
    } else if (!m_groupsDone) {
        GroupSourceSeams local;
        local.readDeliveredCopy = m_settings.seams.readDeliveredCopy;
        local.localAddresses = m_settings.seams.localAddresses;
        GroupSourceChoice choice = GroupSourceChoice::FillList(std::move(local));
        choice.runAll();
        StartupGroups groups;
        groups.choice = choice.result();
        groups.boundReached = true;
        onGroups(groups);
    }
    if (!m_versionDone) {
        emit versionFetched(QString());
        m_versionDone = true;
    }
    finish();
}

void Startup::finish() {
    if (m_finished) return;
    m_finished = true;
    m_bound.stop();
    emit completed();
}
