/*
 * Gives the application its identity from build constants: its name, organisation, version,
 * desktop file name and window icon. It also builds the About text and shows a single non-modal
 * About box. ApplicationIcon is shared by Apply and ShowAbout, and either one gets a null icon
 * when the SVG is absent or does not parse. AboutText lists the built-in addresses alongside the
 * running Qt and libcurl versions.
 */
#include "app/AppIdentity.h"

#include <curl/curl.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSvgRenderer>
#include <QtGlobal>

#include "BuildConfig.h"
#include "common/Folders.h"

namespace {
QString Utf8(const char* text) {
    return QString::fromUtf8(text);
}

QString CurlVersion() {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    // Either the info pointer or its version string may be missing; then the text reads "unknown".
    return info && info->version ? Utf8(info->version) : QStringLiteral("unknown");
}
}  // namespace

namespace AppIdentity {
void Apply() {
    QCoreApplication::setApplicationName(Utf8(BuildConfig::kAppName));
    QCoreApplication::setOrganizationName(Utf8(BuildConfig::kOrganisation));
    QCoreApplication::setOrganizationDomain(Utf8(BuildConfig::kOrganisationDomain));
    QCoreApplication::setApplicationVersion(Utf8(BuildConfig::kVersion));
    QGuiApplication::setDesktopFileName(Utf8(BuildConfig::kAppId));
    // Setting a window icon needs a GUI application; a bare QCoreApplication gets the names only.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QIcon icon = ApplicationIcon();
        if (!icon.isNull()) QGuiApplication::setWindowIcon(icon);
    }
}

QIcon ApplicationIcon() {
    const QString path = Folders::current()
                             .resources()
                             .child(QStringLiteral("cryva-answer-editor.svg"))
                             .nativePath();
    // The file must both exist and parse as SVG, so a damaged file gives a null icon instead of a
    // blank one.
    if (path.isEmpty() || !QFileInfo::exists(path) || !QSvgRenderer(path).isValid()) return {};
    return QIcon(path);
}

QString AboutText() {
    const QString nl = QStringLiteral("\n");
    // qVersion() is the Qt library loaded at run time and QT_VERSION_STR the one compiled against;
    // the two differ when the program runs on another Qt.
    return Utf8(BuildConfig::kAppName) + nl + QStringLiteral("Version ") +
           Utf8(BuildConfig::kVersion) + nl + nl + QStringLiteral("Update information: ") +
           Utf8(BuildConfig::kUpdateInfoUrl) + nl + QStringLiteral("Installer download: ") +
           Utf8(BuildConfig::kInstallerUrl) + nl + QStringLiteral("Technical documentation: ") +
           Utf8(BuildConfig::kDocumentationUrl) + nl + QStringLiteral("Group file: ") +
           Utf8(BuildConfig::kGroupFileUrl) + nl + nl + QStringLiteral("Qt ") + Utf8(qVersion()) +
           QStringLiteral(" (built with ") + QStringLiteral(QT_VERSION_STR) + QStringLiteral(")") +
           nl + QStringLiteral("libcurl ") + CurlVersion();
}

void ShowAbout(QWidget* parent) {
    // One box at a time: asking again brings the open one forward. Not modal:
    // the window stays usable while it is open.
    static QPointer<QDialog> open;
    // The QPointer turns null once WA_DeleteOnClose deletes the closed box, so the next call
    // builds a fresh one.
    if (!open) {
        // The parent is used only when the box is first built; a later call with a different
        // parent reuses the existing box.
        open = new QDialog(parent);
        open->setObjectName(QStringLiteral("AboutBox"));
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->setWindowTitle(QStringLiteral("About ") + Utf8(BuildConfig::kAppName));
        auto* picture = new QLabel(open);
        const QIcon icon = ApplicationIcon();
        if (!icon.isNull()) picture->setPixmap(icon.pixmap(64));
        picture->setAlignment(Qt::AlignTop);
        // One line per fact, never broken inside a web address; support staff
        // copy the addresses and versions from here.
        auto* text = new QLabel(AboutText(), open);
        text->setObjectName(QStringLiteral("AboutText"));
        // Plain text, so characters in the addresses are never read as markup.
        text->setTextFormat(Qt::PlainText);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, open);
        QObject::connect(buttons, &QDialogButtonBox::accepted, open, &QDialog::accept);
        auto* grid = new QGridLayout(open);
        grid->setHorizontalSpacing(16);
        grid->addWidget(picture, 0, 0);
        grid->addWidget(text, 0, 1);
        grid->addWidget(buttons, 1, 0, 1, 2);
        // The dialog takes the layout's size and cannot be resized.
        grid->setSizeConstraint(QLayout::SetFixedSize);
    }
    // Shows the box and brings it to the front, whether it was just built or was already open.
    open->show();
    open->raise();
    open->activateWindow();
}
}  // namespace AppIdentity
