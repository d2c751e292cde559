/*
 * Builds the start-up line, an eliding label followed by a Skip button, and turns start-up's wait
 * kinds and group results into sentences. ShowWait stores the wait text, restarts the elapsed
 * clock, shows Skip and starts a quarter-second tick whose Refresh rewrites the label with whole
 * seconds. ShowDone stops the tick, clears the wait text, hides Skip and sets the final text. Skip
 * clicks are passed on as skipClicked.
 */
#include "editor/StartupStatus.h"

#include <QHBoxLayout>
#include <QPushButton>

StartupStatus::StartupStatus(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StartupStatus"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    lblStartupStatus = new ElidedLabel(this);
    lblStartupStatus->setObjectName(QStringLiteral("lblStartupStatus"));
    cmdSkip = new QPushButton(QStringLiteral("Skip"), this);
    cmdSkip->setObjectName(QStringLiteral("cmdSkip"));
    cmdSkip->setAccessibleName(QStringLiteral("Skip"));
    cmdSkip->setAccessibleDescription(QStringLiteral("Stop waiting and go on as after a time-out"));
    // Tab reaches the button, but a click does not take focus away from the form.
    cmdSkip->setFocusPolicy(Qt::TabFocus);
    // The line keeps the button's height when the button is hidden, so that
    // showing it never takes height from the window's content area.
    QSizePolicy policy = cmdSkip->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    cmdSkip->setSizePolicy(policy);
    // Hidden until the first wait.
    cmdSkip->hide();
    layout->addWidget(lblStartupStatus);
    layout->addWidget(cmdSkip);
    // The stretch keeps the label and button at the left of the line.
    layout->addStretch();
    connect(cmdSkip, &QPushButton::clicked, this, &StartupStatus::skipClicked);
    // At 250 ms the count shown steps up within a quarter second of each whole second.
    m_tick.setInterval(250);
    connect(&m_tick, &QTimer::timeout, this, &StartupStatus::Refresh);
}

QString StartupStatus::WaitText(StartupWait what, const QString& host) {
    switch (what) {
        case StartupWait::GroupTool:
            return QStringLiteral("Asking the group tool for this computer's group...");
        case StartupWait::GroupFile:
            return QStringLiteral("Fetching the group list from %1...").arg(host);
        case StartupWait::VersionFile:
            return QStringLiteral("Checking %1 for a newer version...").arg(host);
    }
    // Reached only for a value outside the three listed.
    return {};
}

QString StartupStatus::SourceText(const StartupGroups& groups, const QString& groupFileHost) {
    const GroupSourceResult& r = groups.choice;
    QString list;
    if (r.listSource == GroupListSource::WebCopy) {
        list = QStringLiteral("Groups: web copy from %1.").arg(groupFileHost);
    } else {
        QString why;
        // The first matching reason wins: the time bound, then a skip, then what the web copy
        // lacked. With none of these, the host is taken not to have answered.
        if (groups.boundReached)
            why = QStringLiteral("start-up took too long");
        else if (groups.webCopySkipped || r.webCopyMiss == WebCopyMiss::Skipped)
            why = QStringLiteral("skipped");
        else if (r.webCopyMiss == WebCopyMiss::NoMarker)
            why = QStringLiteral("no marker in the web copy");
        else if (r.webCopyMiss == WebCopyMiss::NoGroups)
            why = QStringLiteral("no groups in the web copy");
        else
            why = QStringLiteral("no answer from %1").arg(groupFileHost);
        // A skip with groups delivered gives "Groups: delivered copy (skipped).".
        list = r.groups.Count > 0
                   ? QStringLiteral("Groups: delivered copy (%1).").arg(why)
                   : QStringLiteral("Groups: none, the delivered copy is missing (%1).").arg(why);
    }
    QString preselect;
    // There is no default case, so any other value leaves this empty and the result ends in a
    // blank.
    switch (r.preselectSource) {
        case PreselectionSource::GroupTool:
            preselect = QStringLiteral("Group preselected by the group tool.");
            break;
        case PreselectionSource::NetworkRanges:
            preselect = QStringLiteral("Group preselected from the network ranges.");
            break;
        case PreselectionSource::None:
            preselect = QStringLiteral("No group preselected.");
            break;
    }
    // For example "Groups: web copy from <host>. No group preselected.".
    return list + u' ' + preselect;
}

void StartupStatus::ShowWait(StartupWait what, const QString& host) {
    m_wait = WaitText(what, host);
    m_since.start();
    cmdSkip->show();
    // Enabled again for each new wait, whatever was done to it before.
    cmdSkip->setEnabled(true);
    m_tick.start();
    // Shows "... 0 s" at once instead of after the first tick.
    Refresh();
}

void StartupStatus::ShowDone(const QString& text) {
    m_tick.stop();
    m_wait.clear();
    cmdSkip->hide();
    lblStartupStatus->setText(text);
}

QString StartupStatus::text() const {
    return lblStartupStatus->text();
}

void StartupStatus::Refresh() {
    // After ShowDone the wait text is empty, so a tick still in the queue leaves the done text
    // alone.
    if (m_wait.isEmpty()) return;
    // Whole seconds rounded down: 4999 ms shows 4 s.
    const qint64 seconds = m_since.elapsed() / 1000;
    lblStartupStatus->setText(QStringLiteral("%1 %2 s").arg(m_wait).arg(seconds));
}
