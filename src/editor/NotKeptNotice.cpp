/*
 * A status-bar strip, hidden by default. ShowNotes stores the file name and notes, puts their
 * summary in the elided label and shows the strip only when there are notes. The Details button
 * opens a notice with the name, the summary and the detailed list.
 */
#include "editor/NotKeptNotice.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "app/Dialogs.h"

NotKeptNotice::NotKeptNotice(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("notKeptNotice"));
    auto* layout = new QHBoxLayout(this);
    // With no margins the strip takes no more room than its label and button.
    layout->setContentsMargins(0, 0, 0, 0);
    lblNotKept = new ElidedLabel(this);
    lblNotKept->setObjectName(QStringLiteral("lblNotKept"));
    cmdNotKeptDetails = new QPushButton(QStringLiteral("Details"), this);
    cmdNotKeptDetails->setObjectName(QStringLiteral("cmdNotKeptDetails"));
    cmdNotKeptDetails->setAccessibleName(QStringLiteral("Details of the lines not kept"));
    layout->addWidget(lblNotKept);
    layout->addWidget(cmdNotKeptDetails);
    connect(cmdNotKeptDetails, &QPushButton::clicked, this, &NotKeptNotice::ShowDetails);
    // The strip stays hidden until ShowNotes gets at least one note.
    setVisible(false);
}

void NotKeptNotice::ShowNotes(const QString& fileName,
                              const QList<AnswerFileCheck::LineNote>& notes) {
    m_fileName = fileName;
    m_notes = notes;
    // Empty notes give empty label text, which ElidedLabel::setText also puts into the tooltip and
    // the accessible name.
    lblNotKept->setText(notes.isEmpty()
                            ? QString()
                            : AnswerFileCheck::NotKeptSummary(AnswerFileCheck::LinesNoted(notes)));
    setVisible(!notes.isEmpty());
}

void NotKeptNotice::ShowDetails() {
    // Nothing is shown after Clear or before any notes arrive.
    if (m_notes.isEmpty()) return;
    Dialogs::current().ShowNotice(
        window(), QStringLiteral("Lines Not Kept"),
        m_fileName + QStringLiteral("\n\n") +
            AnswerFileCheck::NotKeptSummary(AnswerFileCheck::LinesNoted(m_notes)) + u'.',
        AnswerFileCheck::NotKeptDetails(m_notes));
}
