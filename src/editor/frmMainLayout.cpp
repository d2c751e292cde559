// The main window's controls: captions, places, sizes, initial states, tab
// order and look. Places are given in content-area coordinates and converted
// for controls that sit inside a group box; nothing is laid out, so controls
// keep their places when the window grows.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <algorithm>
#include <cmath>

#include "answers/SharedComputerTypes.h"
#include "editor/NotKeptNotice.h"
#include "editor/RevealAction.h"
#include "editor/TextControls.h"
#include "editor/frmMain.h"

namespace {
const QSize kDesignedContentSize(768, 584);

// The content area reports its size, so that the window's own size hint adds
// exactly the menu bar and toolbars above it.
class ContentArea : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return size(); }
};

// Holds the content area at its full size; when the window is smaller (a
// small screen), the form scrolls instead of being cut off.
class FormScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // The whole form, not QScrollArea's cap of a few dozen lines.
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->size() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

// The form's own controls: those placed on the content area or in a box
// (not the parts of a control, such as a field's reveal button).
bool IsFormControl(const QWidget* control, const QWidget* content) {
    const QWidget* parent = control->parentWidget();
    return parent == content || qobject_cast<const QGroupBox*>(parent);
}

// How much every place and size grows so that each caption fits its control:
// 1 at the fonts the form was designed for, more with a larger font (the
// user's, or a large-text setting).
double CaptionScale(const QWidget* content) {
    double scale = 1.0;
    for (const QWidget* control : content->findChildren<QWidget*>()) {
        if (!IsFormControl(control, content)) continue;
        const QFontMetrics metrics(control->font());
        int wanted = 0;
        if (auto* box = qobject_cast<const QGroupBox*>(control))
            wanted = metrics.horizontalAdvance(box->title());
        else if (qobject_cast<const QLabel*>(control) ||
                 qobject_cast<const QAbstractButton*>(control))
            wanted = control->sizeHint().width();
        else
            continue;
        if (control->width() > 0) scale = std::max(scale, double(wanted) / control->width());
        if (control->height() > 0)
            scale = std::max(scale, double(metrics.height()) / control->height());
    }
    return scale;
}

QRect Scaled(const QRect& place, double scale) {
    const auto at = [scale](int v) { return int(std::ceil(v * scale)); };
    return QRect(QPoint(at(place.left()), at(place.top())),
                 QPoint(at(place.right() + 1) - 1, at(place.bottom() + 1) - 1));
}

// Grows every control's place and size by the same factor, so that the form
// keeps its arrangement.
void ScaleForm(QWidget* content, double scale) {
    // Parents first (findChildren lists them before their children), each
    // control relative to its own parent: the controls inside the boxes.
    for (QWidget* control : content->findChildren<QWidget*>())
        if (IsFormControl(control, content))
            control->setGeometry(Scaled(control->geometry(), scale));
    content->resize(Scaled(QRect(QPoint(), kDesignedContentSize), scale).size());
}

void setBold(QWidget* w, bool bold) {
    // Set explicitly on every control: a bold group box title must not make
    // the controls inside it bold as well.
    QFont font = w->font();
    font.setBold(bold);
    w->setFont(font);
}

void setRed(QWidget* w) {
    QPalette palette = w->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::red);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::red);
    w->setPalette(palette);
}

class Builder {
public:
    explicit Builder(QWidget* content) : m_content(content) {}

    template <class W>
    W* make(QWidget* parent, const char* name, QRect place, bool bold = false) {
        auto* w = new W(parent);
        w->setObjectName(QString::fromLatin1(name));
        const QPoint origin = parent == m_content ? QPoint() : parent->mapTo(m_content, QPoint());
        w->setGeometry(place.translated(-origin));
        setBold(w, bold);
        return w;
    }
    QGroupBox* group(QWidget* parent, const char* name, const QString& title, QRect place,
                     bool bold) {
        auto* box = make<QGroupBox>(parent, name, place, bold);
        box->setTitle(title);
        return box;
    }
    QCheckBox* check(QWidget* parent, const char* name, const QString& caption, QRect place,
                     bool checked) {
        auto* box = make<QCheckBox>(parent, name, place);
        box->setText(caption);
        box->setChecked(checked);
        return box;
    }
    QLabel* label(QWidget* parent, const char* name, const QString& caption, QRect place,
                  bool bold = false) {
        auto* label = make<QLabel>(parent, name, place, bold);
        label->setText(caption);
        return label;
    }
    // A required-field marker: a bold red star.
    QLabel* star(QWidget* parent, const char* name, QPoint topLeft, bool visible) {
        auto* star = label(parent, name, QStringLiteral("*"), QRect(topLeft, QSize(12, 20)), true);
        setRed(star);
        star->setVisible(visible);
        return star;
    }
    QLineEdit* field(QWidget* parent, const char* name, QRect place, bool enabled) {
        auto* field = make<QLineEdit>(parent, name, place);
        field->setEnabled(enabled);
        KeepOnOneLine(field);
        return field;
    }
    QComboBox* popup(QWidget* parent, const char* name, QRect place) {
        return make<QComboBox>(parent, name, place);
    }

private:
    QWidget* m_content;
};
}  // namespace

void frmMain::BuildControls() {
    content = new ContentArea;
    content->setObjectName(QStringLiteral("content"));
    content->resize(kDesignedContentSize);
    auto* scroll = new FormScrollArea(this);
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The controls take the keyboard; Tab to a control out of sight scrolls
    // it into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(content);
    setCentralWidget(scroll);
    notKeptNotice = new NotKeptNotice(this);
    statusBar()->addWidget(notKeptNotice);
    Builder b(content);

    grpRuntime = b.group(content, "grpRuntime", "Runtime Directives", {20, 25, 340, 274}, true);
    grpEnrollment =
        b.group(content, "grpEnrollment", "Device Enrollment", {372, 25, 376, 477}, true);
    grpCRYVA = b.group(content, "grpCRYVA", "Whole Disk Encryption", {20, 311, 340, 253}, true);
    cmdQuit = b.make<QPushButton>(content, "cmdQuit", {632, 544, 80, 20});
    cmdQuit->setText(QStringLiteral("Quit"));
    lbStarRequired = b.star(content, "lbStarRequired", {372, 514}, true);
    lblRequired = b.label(content, "lblRequired", "= Required", {386, 514, 206, 20});
    setRed(lblRequired);
    chkVLR = b.check(content, "chkVLR", "This is a VLRE computer", {372, 544, 248, 20}, false);

    QWidget* g = grpRuntime;
    chkSilent = b.check(g, "chkSilent", "Run Silently (batch mode)", {60, 53, 221, 20}, false);
    chkInstallBigfix = b.check(g, "chkInstallBigfix", "Install Bigfix", {60, 78, 221, 20}, false);
    chkPALIXRun = b.check(g, "chkPALIXRun", "Launched by PALIX", {60, 102, 221, 20}, false);
    chkBigfixRun = b.check(g, "chkBigfixRun", "Launched by Bigfix", {60, 126, 221, 20}, false);
    chkDeleteTemporaryAnswerFile =
        b.check(g, "chkDeleteTemporaryAnswerFile", "Delete answers.txt when complete",
                {60, 150, 254, 20}, true);
    Label1 = b.label(g, "Label1", "Console User Name:", {60, 182, 251, 20});
    txtUserName = b.field(g, "txtUserName", {60, 205, 251, 22}, false);
    Label2 = b.label(g, "Label2", "Console Password:", {60, 233, 251, 20});
    txtpassword = b.field(g, "txtpassword", {60, 256, 251, 22}, false);
    txtpasswordReveal = MaskWithRevealAction(txtpassword);
    lblStarusername = b.star(g, "lblStarusername", {40, 202}, false);
    lblStarpassword = b.star(g, "lblStarpassword", {40, 256}, false);

    g = grpEnrollment;
    chkEnroll = b.check(g, "chkEnroll", "Run Enrollment", {418, 52, 259, 20}, true);
    chkForceEnrollment =
        b.check(g, "chkForceEnrollment", "Require Enrollment", {418, 77, 259, 20}, false);
    grpUserAnswers =
        b.group(g, "grpUserAnswers", "User Answers      ", {379, 109, 365, 376}, false);
    grpUserAnswers->setEnabled(false);
    // The box's first row sits right below its top edge, so its title goes
    // inside the frame rather than above it, where styles such as Fusion put it.
    grpUserAnswers->setStyleSheet(QStringLiteral(
        "QGroupBox#grpUserAnswers { border: 1px solid palette(mid); border-radius: 4px;"
        " margin-top: 0px; }"
        "QGroupBox#grpUserAnswers::title { subcontrol-origin: padding;"
        " subcontrol-position: top left; left: 6px; top: 2px; }"));

    g = grpUserAnswers;
    txtRARarID = b.field(g, "txtRARarID", {540, 125, 186, 22}, true);
    Label5 = b.label(g, "Label5", "RARar ID:", {413, 126, 122, 20});
    Label6 = b.label(g, "Label6", "Bigfix CXGroup:", {413, 161, 122, 20});
    // Wide enough for its caption up to the picker beside it (the text stays
    // where it is).
    Label7 = b.label(g, "Label7", "Bigfix CXSubgroup:", {413, 197, 127, 20});
    chkCXAffiliated =
        b.check(g, "chkCXAffiliated", "Corlan University Affiliated", {413, 233, 269, 20}, true);
    chkCXPrimaryUser = b.check(g, "chkCXPrimaryUser", "Primary User", {413, 258, 269, 20}, true);
    chkCXMultiUser = b.check(g, "chkCXMultiUser", "Computer used by more than one user",
                             {413, 283, 269, 20}, false);
    Label8 = b.label(g, "Label8", "Type of Shared Computer", {422, 319, 283, 20}, true);
    popSharedComputerType = b.popup(g, "popSharedComputerType", {467, 344, 219, 20});
    popSharedComputerType->addItems(SharedComputerTypes::Rows());
    popSharedComputerType->setCurrentIndex(SharedComputerTypes::kNoneRow);
    popSharedComputerType->setEnabled(false);
    chkCXOwned =
        b.check(g, "chkCXOwned", "Computer was purchased by Corlan", {417, 386, 265, 20}, true);
    chkCXCorlanWork =
        b.check(g, "chkCXCorlanWork", "Computer used for Corlan work", {417, 410, 265, 20}, true);
    chkCXProhibited = b.check(g, "chkCXProhibited", "Computer accesses Prohibited Data",
                              {417, 433, 265, 20}, false);
    chkCXRestricted = b.check(g, "chkCXRestricted", "Computer accesses Restricted Data",
                              {417, 456, 265, 20}, false);
    // Level with the picker it marks, below its caption rather than over it.
    lblStarSharedComputerType = b.star(g, "lblStarSharedComputerType", {439, 344}, false);
    lblStarRArarID = b.star(g, "lblStarRArarID", {393, 126}, false);
    lblStarCXGroup = b.star(g, "lblStarCXGroup", {393, 161}, false);
    lblStarCXSubgroup = b.star(g, "lblStarCXSubgroup", {393, 197}, false);
    cboGroup = b.popup(g, "cboGroup", {540, 157, 186, 28});
    cboSubGroup = b.popup(g, "cboSubGroup", {540, 193, 186, 28});

    g = grpCRYVA;
    chkEncryption = b.check(g, "chkEncryption", "Configure Encryption", {60, 340, 259, 20}, true);
    chkForceEncryption =
        b.check(g, "chkForceEncryption", "Require Encryption", {60, 363, 259, 20}, false);
    chkSupressEncryptionReboot =
        b.check(g, "chkSupressEncryptionReboot", "Do not reboot after Encryption",
                {60, 388, 259, 20}, false);
    Label4 = b.label(g, "Label4", "Windows Only:", {60, 415, 259, 20}, true);
    chkCreateBitlockerRecoveryPartition =
        b.check(g, "chkCreateBitlockerRecoveryPartition", "Create recovery partition if needed ",
                {60, 436, 259, 20}, true);
    Label9 = b.label(g, "Label9", "PIN or Password:", {60, 461, 251, 20});
    txtPINorPassword = b.field(g, "txtPINorPassword", {60, 482, 251, 22}, false);
    txtPINorPasswordReveal = MaskWithRevealAction(txtPINorPassword);
    lblStarPINorPassword = b.star(g, "lblStarPINorPassword", {40, 482}, false);
    Label3 = b.label(g, "Label3", "Run this app when complete:", {60, 514, 251, 20});
    txtPostEncryptionApp = b.field(g, "txtPostEncryptionApp", {60, 535, 251, 22}, true);

    m_layoutScale = CaptionScale(content);
    if (m_layoutScale > 1.0) ScaleForm(content, m_layoutScale);
}

void frmMain::SetTabOrder() {
    // Reading order: the left column top to bottom, then the right column,
    // each control where it stands (a picker after its caption's row above
    // it), and last the bottom row left to right.
    QWidget* const order[] = {
        chkSilent,
        chkInstallBigfix,
        chkPALIXRun,
        chkBigfixRun,
        chkDeleteTemporaryAnswerFile,
        txtUserName,
        txtpassword,
        txtpasswordReveal,
        chkEncryption,
        chkForceEncryption,
        chkSupressEncryptionReboot,
        chkCreateBitlockerRecoveryPartition,
        txtPINorPassword,
        txtPINorPasswordReveal,
        txtPostEncryptionApp,
        chkEnroll,
        chkForceEnrollment,
        txtRARarID,
        cboGroup,
        cboSubGroup,
        chkCXAffiliated,
        chkCXPrimaryUser,
        chkCXMultiUser,
        popSharedComputerType,
        chkCXOwned,
        chkCXCorlanWork,
        chkCXProhibited,
        chkCXRestricted,
        chkVLR,
        cmdQuit,
    };
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    // Keyboard focus starts on the first control of that order.
    order[0]->setFocus();
}

void frmMain::NameControls() {
    // Without a name of its own a control is announced by a label that names
    // it as its buddy, or else by the title of the box around it; a nested box
    // would be announced by its outer box's title.
    for (QGroupBox* box : {grpRuntime, grpEnrollment, grpCRYVA, grpUserAnswers})
        box->setAccessibleName(box->title().trimmed());
    const std::pair<QLabel*, QWidget*> captions[] = {
        {Label1, txtUserName},      {Label2, txtpassword},          {Label5, txtRARarID},
        {Label6, cboGroup},         {Label7, cboSubGroup},          {Label8, popSharedComputerType},
        {Label9, txtPINorPassword}, {Label3, txtPostEncryptionApp},
    };
    for (const auto& [label, control] : captions) {
        label->setBuddy(control);
        // Set as well, since a pop-up menu is announced by its current row on
        // some systems whatever its buddy.
        control->setAccessibleName(label->text());
    }
    for (QAbstractButton* reveal : {txtpasswordReveal, txtPINorPasswordReveal})
        if (reveal) reveal->setAccessibleDescription(reveal->parentWidget()->accessibleName());
}
