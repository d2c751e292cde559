#pragma once
// The start-up line at the bottom of the main window: what start-up waits
// for and for how long ("Fetching the group list from <host>... 4 s"), with a
// "Skip" button while it waits, and where the groups came from once it is
// complete. It sits in the status bar as a widget of its own, beside any
// other line there.
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include "app/Startup.h"
#include "editor/ElidedLabel.h"

class QPushButton;

class StartupStatus : public QWidget {
    Q_OBJECT
public:
    explicit StartupStatus(QWidget* parent = nullptr);

    // A wait begins: the line names it and counts its seconds up.
    void ShowWait(StartupWait what, const QString& host);
    // Start-up is complete: the line says where the groups came from.
    void ShowDone(const QString& text);
    QString text() const;

    // The wait's description without its seconds.
    static QString WaitText(StartupWait what, const QString& host);
    // Which copy filled the pickers and what preselected the group.
    static QString SourceText(const StartupGroups& groups, const QString& groupFileHost);

    ElidedLabel* lblStartupStatus = nullptr;
    QPushButton* cmdSkip = nullptr;

signals:
    void skipClicked();

private:
    void Refresh();

    QString m_wait;
    QElapsedTimer m_since;
    QTimer m_tick;
};
