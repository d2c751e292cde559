#pragma once
// The problems of the answers as they are edited: a count in the status bar
// ("2 problems"; hidden when there are none) that opens a list beside the
// window. The list follows every change; activating an entry asks for the
// keyboard to go to the setting it is about.
#include <QDialog>
#include <QList>
#include <QToolButton>

#include "answers/Problems.h"

class QListWidget;

class ProblemsList : public QDialog {
    Q_OBJECT
public:
    explicit ProblemsList(QWidget* parent = nullptr);

    void Show(const QList<Problems::Problem>& problems);
    QListWidget* lstProblems = nullptr;

signals:
    // An entry about the directive at `position` was activated.
    void activated(int position);
};

class ProblemsButton : public QToolButton {
    Q_OBJECT
public:
    explicit ProblemsButton(QWidget* parent = nullptr);

    // Shows the count and updates the list (when it was opened).
    void Show(const QList<Problems::Problem>& problems);
    // Opens the list, or brings it forward.
    void OpenList();
    ProblemsList* List() const { return m_list; }
    const QList<Problems::Problem>& Current() const { return m_problems; }

signals:
    void activated(int position);

private:
    QList<Problems::Problem> m_problems;
    ProblemsList* m_list = nullptr;
};
