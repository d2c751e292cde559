/*
 * ProblemsButton shows the count that Problems::CountText gives and opens a ProblemsList, a
 * non-modal tool window made on first use and then reused. Each Show on the button also refreshes
 * the list once it exists. Every list item stores its problem's key under Qt::UserRole, and
 * activating the item passes that key out through the list's activated signal and then the
 * button's.
 */
#include "editor/ProblemsPanel.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace {
// "Warning: ..." for a warning; "line 4: ..." where a line of the file is meant.
QString entryText(const Problems::Problem& p) {
    QString text = p.isWarning() ? QStringLiteral("Warning: ") : QString();
    // A line of zero or less means no particular line, and the prefix is left out.
    if (p.line > 0)
        text += QStringLiteral("line ") + QString::number(p.line) + QStringLiteral(": ");
    text += p.message;
    if (!p.text.isEmpty()) text += QStringLiteral(" (") + p.text + u')';
    return text;
}
}  // namespace

ProblemsList::ProblemsList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProblems"));
    setWindowTitle(QStringLiteral("Problems"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    lstProblems = new QListWidget(this);
    lstProblems->setObjectName(QStringLiteral("lstProblems"));
    lstProblems->setAccessibleName(QStringLiteral("Problems"));
    lstProblems->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstProblems);
    resize(460, 220);
    connect(lstProblems, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        // The "No problems." row stores -1, so activating it emits nothing.
        const int position = item->data(Qt::UserRole).toInt();
        if (position >= 0) emit activated(position);
    });
}

void ProblemsList::Show(const QList<Problems::Problem>& problems) {
    // The current row is remembered so the selection stays at the same position after the list is
    // refilled.
    const int row = lstProblems->currentRow();
    lstProblems->clear();
    if (problems.isEmpty()) {
        auto* none = new QListWidgetItem(QStringLiteral("No problems."), lstProblems);
        none->setData(Qt::UserRole, -1);
        // The placeholder is enabled but not selectable.
        none->setFlags(Qt::ItemIsEnabled);
        return;
    }
    for (const Problems::Problem& p : problems) {
        auto* item = new QListWidgetItem(entryText(p), lstProblems);
        item->setData(Qt::UserRole, p.key);
        item->setToolTip(item->text());
    }
    // The old row is clamped to the new list: row 5 with three problems becomes row 2, and no
    // selection (-1) becomes row 0.
    lstProblems->setCurrentRow(qBound(0, row, lstProblems->count() - 1));
}

ProblemsButton::ProblemsButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("cmdProblems"));
    setAutoRaise(true);
    setToolTip(QStringLiteral("Show the problems of these answers"));
    setVisible(false);
    connect(this, &QToolButton::clicked, this, &ProblemsButton::OpenList);
}

void ProblemsButton::Show(const QList<Problems::Problem>& problems) {
    m_problems = problems;
    const QString count = Problems::CountText(problems);
    setText(count);
    setAccessibleName(count);
    // The button is hidden whenever CountText gives an empty string.
    setVisible(!count.isEmpty());
    // A list that has never been opened is not made here.
    if (m_list) m_list->Show(problems);
}

void ProblemsButton::OpenList() {
    if (!m_list) {
        // Made once, with the top-level window as its parent, and kept for later opens.
        m_list = new ProblemsList(window());
        connect(m_list, &ProblemsList::activated, this, &ProblemsButton::activated);
    }
    // Show is called here too because a newly made list has no entries yet.
    m_list->Show(m_problems);
    m_list->show();
    m_list->raise();
    m_list->activateWindow();
}
