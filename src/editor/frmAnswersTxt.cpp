/*
 * A modal dialog that shows two texts held by the main window, the answer file and a summary, with
 * its controls placed by hand at fixed margins instead of by a layout. Each show from code centres
 * it on the owner's screen and reloads the texts. The Show passwords box reloads them too,
 * choosing the owner's plain or masked copy. A tab bar under the text switches which of the two
 * areas is visible, and both share one geometry. PlaceControls runs at construction and on each
 * resize.
 */
#include "editor/frmAnswersTxt.h"

#include <algorithm>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>

#include "editor/TextControls.h"
#include "editor/VisibleIndicators.h"
#include "editor/WindowPlacement.h"
#include "editor/frmMain.h"

namespace {
// Set once at construction; after that the user can resize it down to 64x64.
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

    // A PlainTextArea, so a paste of empty clipboard data does nothing.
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
    // Each toggle reloads both texts with setPlainText, replacing any edits made in the text area.
    connect(chkShowPasswords, &QCheckBox::toggled, this, &frmAnswersTxt::Event_Open);
    KeepIndicatorsVisible(this);

    txtSummary = new PlainTextArea(this);
    txtSummary->setObjectName(QStringLiteral("txtSummary"));
    txtSummary->setReadOnly(true);
    txtSummary->setAccessibleName(QStringLiteral("Summary"));
    // Hidden because tab 0, the answer file, is current at the start.
    txtSummary->hide();
    tabPages = new QTabBar(this);
    tabPages->setObjectName(QStringLiteral("tabPages"));
    tabPages->setShape(QTabBar::RoundedSouth);
    tabPages->setDrawBase(false);
    tabPages->addTab(QStringLiteral("Answer File"));
    tabPages->addTab(QStringLiteral("Summary"));
    // Puts the tab bar between the text and the check box, so Tab goes text, tabs, box, OK.
    setTabOrder(txtContents, tabPages);
    setTabOrder(tabPages, chkShowPasswords);
    setTabOrder(chkShowPasswords, cmdOK);
    // Page 0 is the answer file, page 1 the summary.
    connect(tabPages, &QTabBar::currentChanged, this, [this](int page) {
        txtContents->setVisible(page == 0);
        txtSummary->setVisible(page == 1);
    });

    resize(kDesignedSize);
    // Places the controls at once instead of waiting for a resize event.
    PlaceControls();
}

void frmAnswersTxt::Event_Open() {
    // Without an owner both texts are cleared.
    if (!m_owner) {
        txtContents->clear();
        txtSummary->clear();
        return;
    }
    txtContents->setPlainText(chkShowPasswords->isChecked() ? m_owner->sAnswersContents
                                                            : m_owner->sAnswersMasked);
    txtSummary->setPlainText(m_owner->sSummaryContents);
}

void frmAnswersTxt::cmdOK_Action() {
    accept();
}

void frmAnswersTxt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Shows that come from the window system, such as a restore after minimising, keep the
    // window's place and text. Only shows from code re-centre and reload.
    if (event->spontaneous()) return;
    CentreOnScreen(this, m_owner ? m_owner->screen() : nullptr);
    Event_Open();
}

void frmAnswersTxt::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceControls();
}

void frmAnswersTxt::PlaceControls() {
    // At 500x650 the text area is 460x584 at (20, 14).
    txtContents->setGeometry(rect().marginsRemoved(kTextMargins));
    if (txtSummary) txtSummary->setGeometry(txtContents->geometry());
    // bottomRight is (width-1, height-1); adding 1 gives the outer corner (500, 650), and 20 less
    // gives (480, 630). OK then sits as 80x20 at (400, 610).
    const QPoint bottomRight = rect().bottomRight() + QPoint(1, 1) - kButtonFromBottomRight;
    const QRect ok(bottomRight - QPoint(kButtonSize.width(), kButtonSize.height()), kButtonSize);
    cmdOK->setGeometry(ok);
    int left = kTextMargins.left();
    if (tabPages) {
        // Directly below the text area, at the left margin, at its own preferred size.
        tabPages->setGeometry(left, txtContents->geometry().bottom() + 1,
                              tabPages->sizeHint().width(), tabPages->sizeHint().height());
        // The check box starts 20 pixels right of the tabs.
        left = tabPages->geometry().right() + kTextMargins.left();
    }
    // Level with OK, right of the tabs, as wide as its caption asks.
    const QSize box = chkShowPasswords->sizeHint();
    // Centred on OK's middle row, and narrowed so it never reaches under OK.
    chkShowPasswords->setGeometry(left, ok.center().y() - box.height() / 2,
                                  std::min(box.width(), ok.left() - left), box.height());
}
