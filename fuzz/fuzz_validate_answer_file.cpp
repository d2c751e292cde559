// Any bytes as a file chosen to open: the check that it is an answer file
// must not crash, and accepts only text that holds its three keys.
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/App.h"
#include "app/Dialogs.h"

namespace {
// Shows nothing: the check's message box needs no window here.
class NoDialogs : public Dialogs {
public:
    void ShowStop(QWidget*, const QString&, const QString&) override {}
    void ShowStopWithDetails(QWidget*, const QString&, const QString&, const QString&) override {}
    void ShowNotice(QWidget*, const QString&, const QString&, const QString&) override {}
    void ShowCaution(QWidget*, const QString&, const QString&) override {}
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
    SaveChoice AskSaveChanges(QWidget*, const QString&, const QString&) override {
        return SaveChoice::Cancel;
    }
    FileItem ChooseFileToOpen(QWidget*, const FileType&) override { return {}; }
    FileItem ChooseFileToSave(QWidget*, const QString&, const QString&, const QString&,
                              const FileType&) override {
        return {};
    }
    bool OpenUrl(const QString&) override { return false; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static App* app = [] {
        Dialogs::install(std::make_unique<NoDialogs>());
        return new App;
    }();
    const FileItem file(dir.filePath(QStringLiteral("answers.txt")));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The bytes as they are, without the writer's flush to disk.
    QFile out(file.nativePath());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    out.write(bytes);
    out.close();
    const bool accepted = app->ValidateAnswerFile(file);
    const QString text = QString::fromUtf8(bytes);
    for (const char* key : {"Silent=", "Enrollment=", "Encryption="})
        if (accepted && !text.contains(QLatin1StringView(key), Qt::CaseInsensitive))
            __builtin_trap();
    return 0;
}
