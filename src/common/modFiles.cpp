#include "common/modFiles.h"

#include <QFile>
#include <QSaveFile>
#include <exception>

#include "common/modStrings.h"

namespace modFiles {
namespace {
const QString kRead = QStringLiteral("(modFiles.ReadFile) ");
const QString kWrite = QStringLiteral("(modFiles.WriteFile) ");

// A stable number for a failure that escaped as an exception.
int errorNumber(const std::exception& e) { return static_cast<int>(qHash(QByteArray(e.what())) % 100000); }
}  // namespace

QString ReadFile(const FileItem& file, QString& error) {
    error.clear();
    try {
        if (file.isNull()) {
            error = kRead + "The path cannot be NULL";
            return {};
        }
        if (!file.exists()) {
            error = kRead + "The file: " + file.nativePath() + " does not exist.";
            return {};
        }
        QFile in(file.nativePath());
        if (file.isFolder() || !in.open(QIODevice::ReadOnly)) {
            error = kRead + "Unable to open the file: " + file.nativePath();
            return {};
        }
        return modStrings::Trim(QString::fromUtf8(in.readAll()));
    } catch (const std::exception& e) {
        error = "Exception Error in modFiles.ReadFile.   File:  " + file.nativePath() +
                "  Error: " + QString::number(errorNumber(e));
        return {};
    }
}

bool WriteFile(const FileItem& file, const QString& text, QString& error) {
    error.clear();
    try {
        if (file.isNull()) {
            error = kWrite + "The file cannot be NULL";
            return false;
        }
        const QString path = file.nativePath();
        if (file.isFolder() || !file.isWriteable() || file.isLocked()) {
            error = kWrite + "Unable to write to the file: " + path +
                    " file is not Writeable or is locked.";
            return false;
        }
        const bool isNew = !file.exists();
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly)) {
            error = kWrite + "Unable to open a text output stream to the file: " + path;
            return false;
        }
        if (isNew) out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QByteArray bytes = text.toUtf8();
        if (out.write(bytes) != bytes.size() || !out.commit()) {
            out.cancelWriting();
            error = kWrite + "Unable to create the file: " + path +
                    " the file does not exist after an attempt to create it. " + out.errorString();
            return false;
        }
        if (!file.exists()) {
            error = kWrite + "Unable to create the file: " + path +
                    " the file does not exist after an attempt to create it.";
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error = "Exception Error in modFiles.WriteFile.   File:  " + file.nativePath() +
                "  Error: " + QString::number(errorNumber(e));
        return false;
    }
}
}  // namespace modFiles
