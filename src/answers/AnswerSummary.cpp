#include "answers/AnswerSummary.h"

#include "answers/Directives.h"
#include "answers/SecretWarnings.h"

namespace AnswerSummary {
namespace {
const Directives::Directive& directive(const char* key) {
    return Directives::At(Directives::Find(QString::fromLatin1(key)));
}

QString caption(const char* key) {
    return directive(key).Caption();
}

bool yes(const QString& answer) {
    return Directives::MeansYes(answer);
}

// The summary's own form, a word of its sentence: "yes" or "no" in lower
// case. The file's forms are Directives::YesNoText and TrueFalseText.
QString inWords(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// "Enrols this computer with RARar ID ab123 in group G, subgroup S."
QString enrolment(const RuntimeDetailsStruct& r) {
    QString sentence = QStringLiteral("Enrols this computer");
    if (!r.sRARarID.isEmpty()) sentence += QStringLiteral(" with RARar ID ") + r.sRARarID.text();
    if (!r.sCXGroup.isEmpty()) {
        sentence += QStringLiteral(" in group ") + r.sCXGroup.text();
        if (!r.sCXSubgroup.isEmpty())
            sentence += QStringLiteral(", subgroup ") + r.sCXSubgroup.text();
    }
    return sentence + u'.';
}

// The user answers as the window names them: "Corlan University Affiliated:
// yes; ...".
QString userAnswers(const RuntimeDetailsStruct& r) {
    QStringList answers = {
        caption("CXAffiliated=") + QStringLiteral(": ") + inWords(r.bCXAffiliated),
        caption("CXPrimaryUser=") + QStringLiteral(": ") + inWords(r.bCXPrimaryUser),
        caption("CXMultiUser=") + QStringLiteral(": ") + inWords(r.bCXMultiUser),
    };
    if (r.bCXMultiUser && !r.sSharedComputerType.isEmpty())
        answers << caption("SharedComputerType=") + QStringLiteral(": ") +
                       r.sSharedComputerType.text();
    answers << caption("CXOwned=") + QStringLiteral(": ") + inWords(yes(r.sCXOwned))
            << caption("CXCorlanWork=") + QStringLiteral(": ") + inWords(r.bCXCorlanWork)
            << caption("CXProhibited=") + QStringLiteral(": ") + inWords(yes(r.sCXProhibited))
            << caption("CXRestricted=") + QStringLiteral(": ") + inWords(yes(r.sCXRestricted));
    return QStringLiteral("User answers: ") + answers.join(QStringLiteral("; ")) + u'.';
}

// "Configures disk encryption with a PIN or password, does not reboot afterwards."
QString encryption(const RuntimeDetailsStruct& r) {
    QString sentence = QStringLiteral("Configures disk encryption");
    if (!r.sPinOrPassword.isEmpty()) sentence += QStringLiteral(" with a PIN or password");
    if (r.bSupressEncryptionReboot) sentence += QStringLiteral(", does not reboot afterwards");
    return sentence + u'.';
}
}  // namespace

Summary Explain(const RuntimeDetailsStruct& r, const QString& path) {
    Summary s;
    QStringList& e = s.effects;
    e << (r.bSilent ? QStringLiteral("Runs without asking questions (silent mode).")
                    : QStringLiteral("Asks its questions as it runs (not in silent mode)."));
    if (r.bPALIXRun) e << QStringLiteral("Is launched by PALIX.");
    if (r.bBigfixRun) e << QStringLiteral("Is launched by BigFix.");
    if (r.bInstallBigfix) e << QStringLiteral("Installs the BigFix agent.");
    // What the console account is used for is the installer's business: the
    // values are told as they stand, the password never.
    for (const char* key : {"username=", "password="}) {
        const Directives::Directive& d = directive(key);
        const QString value = d.written(r);
        if (!value.isEmpty())
            e << d.Caption() + QStringLiteral(": ") + Directives::ShownValue(d, value) + u'.';
    }

    if (r.bEnrollment) {
        e << enrolment(r);
        if (r.bForceEnrollment) e << QStringLiteral("Requires the enrollment.");
        e << userAnswers(r);
    } else {
        e << QStringLiteral("Does not enrol this computer.");
        if (r.bForceEnrollment)
            e << caption("ForceEnrollment=") + QStringLiteral(" is on, without enrollment.");
    }

    if (r.bEncryption) {
        e << encryption(r);
        if (r.bForceEncryption) e << QStringLiteral("Requires the encryption.");
        if (r.bCreateBitlockerRecoveryPartition)
            e << QStringLiteral("On Windows, creates a recovery partition if needed.");
        if (!r.sPostEncryptionApp.isEmpty())
            e << QStringLiteral("Runs ") + r.sPostEncryptionApp.text() +
                     QStringLiteral(" when complete.");
    } else {
        e << QStringLiteral("Does not configure disk encryption.");
        if (r.bForceEncryption)
            e << caption("ForceEncryption=") + QStringLiteral(" is on, without encryption.");
    }

    e << (r.bDeleteTemporaryAnswerFile
              ? QStringLiteral("Deletes this answer file when the run is complete.")
              : QStringLiteral("Keeps this answer file after the run."));
    if (r.bVLRE) e << QStringLiteral("Designates this computer a VLRE computer.");

    // Values the window has no control for are told as they stand, in the
    // catalogue's words, when they are not a new file's.
    for (const int position : Directives::Changed(r)) {
        const Directives::Directive& d = Directives::At(position);
        if (d.HasControl()) continue;
        e << d.Caption() + QStringLiteral(": ") + Directives::ShownValue(d, d.written(r)) + u'.';
    }

    for (const SecretWarnings::Warning& w : SecretWarnings::All(r, path)) {
        QString message = w.message;
        message[0] = message[0].toUpper();
        s.warnings << QStringLiteral("Warning: ") + message + u'.';
    }
    return s;
}

QString Text(const Summary& summary) {
    QString text;
    for (const QString& line : summary.effects + summary.warnings) text += line + u'\n';
    return text;
}
}  // namespace AnswerSummary
