#include "editor/frmAnswersTxt.h"

#include <algorithm>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include "editor/TextControls.h"
#include "editor/VisibleIndicators.h"
#include "editor/WindowPlacement.h"
#include "editor/frmMain.h"

namespace {
const QSize kDesignedSize(500, 650);
// The text area keeps these distances to the window's edges; the OK button
// keeps its distance to the right and bottom edges.
const QMargins kTextMargins(20, 14, 20, 52);
const QSize kButtonSize(80, 20);
const QPoint kButtonFromBottomRight(20, 20);
}  // namespace

frmAnswersTxt::frmAnswersTxt(frmMain* owner) : QDialog(owner), m_owner(owner) {
    setObjectName(QStringLiteral("frmAnswersTxt"));
    setWindowTitle(QStringLiteral("Answer File Based on Current Values"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setMinimumSize(64, 64);

    txtContents = new PlainTextArea(this);
    txtContents->setObjectName(QStringLiteral("txtContents"));
    txtContents->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the text for the buttons; the text itself holds no tabs.
    txtContents->setTabChangesFocus(true);
    chkShowPasswords = new QCheckBox(QStringLiteral("Show passwords"), this);
    chkShowPasswords->setObjectName(QStringLiteral("chkShowPasswords"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Return anywhere but in the text closes the window.
    cmdOK->setDefault(true);
    setTabOrder(txtContents, chkShowPasswords);
    setTabOrder(chkShowPasswords, cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &frmAnswersTxt::cmdOK_Action);
    connect(chkShowPasswords, &QCheckBox::toggled, this, &frmAnswersTxt::Event_Open);
    KeepIndicatorsVisible(this);

    resize(kDesignedSize);
    PlaceControls();
}

void frmAnswersTxt::Event_Open() {
    if (!m_owner) {
        txtContents->clear();
        return;
    }
    txtContents->setPlainText(chkShowPasswords->isChecked() ? m_owner->sAnswersContents
                                                            : m_owner->sAnswersMasked);
}

void frmAnswersTxt::cmdOK_Action() {
    accept();
}

void frmAnswersTxt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    CentreOnScreen(this, m_owner ? m_owner->screen() : nullptr);
    Event_Open();
}

void frmAnswersTxt::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceControls();
}

void frmAnswersTxt::PlaceControls() {
    txtContents->setGeometry(rect().marginsRemoved(kTextMargins));
    const QPoint bottomRight = rect().bottomRight() + QPoint(1, 1) - kButtonFromBottomRight;
    const QRect ok(bottomRight - QPoint(kButtonSize.width(), kButtonSize.height()), kButtonSize);
    cmdOK->setGeometry(ok);
    // Level with OK, below the text's left edge, as wide as its caption asks.
    const QSize box = chkShowPasswords->sizeHint();
    chkShowPasswords->setGeometry(kTextMargins.left(), ok.center().y() - box.height() / 2,
                                  std::min(box.width(), ok.left() - kTextMargins.left()),
                                  box.height());
}
