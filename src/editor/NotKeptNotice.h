#pragma once
// A line in the main window's status bar, shown after a file is opened that
// holds lines a save will not keep: "N lines of this file will not be kept
// when it is saved", with a "Details" button that lists them. It never asks
// anything by itself; other status-bar widgets sit beside it.
#include <QList>
#include <QWidget>

#include "answers/AnswerFileCheck.h"
#include "editor/ElidedLabel.h"

class QPushButton;

class NotKeptNotice : public QWidget {
    Q_OBJECT
public:
    explicit NotKeptNotice(QWidget* parent = nullptr);

    // Shows the line for `notes` about `fileName`; hides it when there are none.
    void ShowNotes(const QString& fileName, const QList<AnswerFileCheck::LineNote>& notes);
    void Clear() { ShowNotes({}, {}); }
    const QList<AnswerFileCheck::LineNote>& Notes() const { return m_notes; }

    ElidedLabel* lblNotKept = nullptr;
    QPushButton* cmdNotKeptDetails = nullptr;

    // Lists the notes in a box (through the dialog seam).
    void ShowDetails();

private:
    QString m_fileName;
    QList<AnswerFileCheck::LineNote> m_notes;
};
