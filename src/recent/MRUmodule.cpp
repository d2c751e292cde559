#include "recent/MRUmodule.h"

#include <QStorageInfo>
#include <exception>
#include <system_error>

#include "common/Folders.h"
#include "common/SizeBounds.h"
#include "common/modFiles.h"
#include "common/modLogging.h"

namespace MRUmodule {
namespace {
// Lines read from the file, and the longest list ever written back.
constexpr int kMaxEntries = 11;
// Entries the editor keeps by itself: adding one more drops the oldest.
constexpr int kMenuEntries = 10;

void Record(const char* prefix, int number, const QString& message) {
    bError = true;
    sError = QString::fromUtf8(prefix) + QString::number(number) + '(' + message + ')';
    modLogging::LogMessage(modLogging::kPlain, modLogging::kFailed, sError);
}

// Runs `body` so that no error escapes to the event loop.
template <class Body>
void Guarded(const char* prefix, Body&& body) {
    try {
        body();
    } catch (const std::system_error& e) {
        Record(prefix, e.code().value(), QString::fromLocal8Bit(e.what()));
    } catch (const std::exception& e) {
        Record(prefix, 0, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Record(prefix, 0, QStringLiteral("unknown error"));
    }
}

bool SamePath(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString StartupVolumeName() {
    return QStorageInfo::root().name();
}
}  // namespace

QStringList ParseList(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
    // Lines end in LF, CR LF or CR alone (as older systems wrote them).
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList list;
    for (const QString& raw : text.split(u'\n')) {
        if (list.size() >= kMaxEntries) break;
        const QString line = raw.trimmed();
        if (line.isEmpty()) break;
        list.append(line);
    }
    return list;
}

void SetMRUPersistKey(const QString& key) {
    sMRUPersitKey = key;
}

void SetRecentMernuItem(RecentMenu* menu) {
    mruFileOpenRecent = menu;
}

FileItem PersistFile() {
    if (sMRUPersitKey.trimmed().isEmpty()) return {};
    return Folders::current().userPreferences().child(sMRUPersitKey);
}

void MruGetList() {
    Guarded("Exception Error in MRUclass.MruGetList # ", [] {
        MRU.clear();
        const FileItem file = PersistFile();
        if (file.isNull()) return;
        QString why;
        const std::optional<QByteArray> bytes = file.readAll(SizeBounds::kRecentList, &why);
        if (!bytes) {
            if (file.exists())
                modLogging::LogMessage(modLogging::kPlain, modLogging::kFailed,
                                       "Unable to read " + file.nativePath() + " (" + why + ")");
            return;
        }
        MRU = ParseList(*bytes);
    });
}

void MruSaveList() {
    Guarded("Exception Error in MRUclass.MruSaveList # ", [] {
        const FileItem file = PersistFile();
        if (file.isNull()) return;
        if (MRU.size() > kMaxEntries) MRU.resize(kMaxEntries);
        QString text;
        for (const QString& entry : MRU) {
            if (entry.isEmpty()) break;
            text += entry + '\n';
        }
        if (text.isEmpty()) {
            // An empty list is stored as no file at all.
            if (file.exists() && !file.remove()) {
                bError = true;
                sError = "Unable to delete " + file.nativePath();
            }
            return;
        }
        // Written beside the old list and renamed over it, so a failed write
        // leaves the previous list in place.
        const FileItem folder = Folders::current().userPreferences();
        if (!folder.exists()) folder.createFolder();
        QString writeError;
        if (!modFiles::WriteFile(file, text, writeError)) {
            bError = true;
            sError = "Unable to create " + file.nativePath();
            modLogging::LogMessage(modLogging::kPlain, modLogging::kFailed,
                                   sError + " (" + writeError + ")");
        }
    });
}

void MruRefresh() {
    MruGetList();
    Guarded("Exception Error in MRUclass.Refresh # ", [] {
        if (mruFileOpenRecent)
            for (int n = mruFileOpenRecent->count(); n > 0; --n) mruFileOpenRecent->removeAt(0);
        mNext = 0;
        for (const QString& entry : MRU) {
            if (entry.isEmpty()) continue;
            if (mruFileOpenRecent) mruFileOpenRecent->append(entry);
            ++mNext;
        }
    });
}

void MruAdd(const QString& path) {
    Guarded("Exception Error in MruAdd # ", [&] {
        // A path that is not one non-empty line would store an empty entry
        // (which ends the list and so wipes it) or split into two entries.
        if (path.trimmed().isEmpty() || path.contains('\n') || path.contains('\r')) return;
        MruGetList();
        MruRefresh();
        int found = -1;
        for (int i = 0; i < MRU.size() && found < 0; ++i)
            if (SamePath(MRU[i], path)) found = i;
        if (found >= 0)
            MruReorderArray(found);
        else
            MruUpdateList(path);
        MruSaveList();
        MruRefresh();
    });
}

void MruReorderArray(int index) {
    Guarded("Exception Error in MRUclass.MruReorderArray # ", [&] {
        if (index < 0 || index >= MRU.size()) return;
        // The stored text moves, letter case included.
        MRU.move(index, 0);
        if (MRU.size() > kMaxEntries) MRU.resize(kMaxEntries);
        MruSaveList();
    });
}

void MruUpdateList(const QString& path) {
    Guarded("Exception Error in MRUclass.MruUpdateList # ", [&] {
        ++mNext;
        if (mNext > kMenuEntries) {
            MruRemoveFirst();
            MRU.insert(0, path);
        } else {
            QStringList list{path};
            for (const QString& entry : MRU)
                if (!entry.isEmpty() && !SamePath(entry, path)) list.append(entry);
            MRU = list;
        }
        MruSaveList();
        if (mruFileOpenRecent) mruFileOpenRecent->insertFirst(path);
    });
}

void MruRemoveFirst() {
    Guarded("Exception Error in MRUclass.MruRemoveFirst # ", [] {
        // Drops the oldest entry; an index out of range is simply skipped.
        const int last = MRU.size() - 1;
        if (last < mNext) mNext = last;
        if (mNext >= 0 && mNext < MRU.size()) MRU.removeAt(mNext);
        if (mruFileOpenRecent && mNext >= 0 && mNext < mruFileOpenRecent->count())
            mruFileOpenRecent->removeAt(mNext);
        --mNext;
    });
}

void MruDelete(const QString& path) {
    Guarded("Exception Error in MruDelete # ", [&] {
        MruGetList();
        MruRefresh();
        for (int i = 0; i < MRU.size(); ++i) {
            if (MRU[i].isEmpty() || MRU[i].compare(path, Qt::CaseInsensitive) != 0) continue;
            MRU.removeAt(i);
            MruSaveList();
            MruRefresh();
            return;
        }
    });
}

QString ClassicPathToPosix(const QString& classic, const QString& startupVolume) {
    const QStringList parts = classic.split(':');
    const QString& volume = parts.first();
    if (volume.isEmpty() || parts.size() < 2) return {};
    QStringList names;
    for (int i = 1; i < parts.size(); ++i) {
        if (!parts[i].isEmpty()) {
            names.append(QString(parts[i]).replace('/', ':'));
            continue;
        }
        if (i == parts.size() - 1) break;  // a trailing ":" marks a folder
        if (names.isEmpty()) return {};    // above the volume
        names.removeLast();
    }
    const bool startup =
        !startupVolume.isEmpty() && volume.compare(startupVolume, Qt::CaseInsensitive) == 0;
    const QString root =
        startup ? QStringLiteral("/") : "/Volumes/" + QString(volume).replace('/', ':') + '/';
    return root + names.join('/');
}

FileItem EntryToFileItem(const QString& entry) {
    QString posix;
    if (entry.startsWith('/'))
        posix = entry;
    else if (entry.contains(':'))
        posix = ClassicPathToPosix(entry, StartupVolumeName());
    if (posix.isEmpty()) return {};
    const FileItem item(posix);
    // The file itself may be gone (opening it then removes the entry), but
    // its folder must still be there.
    if (!item.parent().isFolder()) return {};
    return item;
}
}  // namespace MRUmodule
