#pragma once
// A reference to a file-system entry, passed between all modules. It may be
// null (no file); every operation accepts a null item and gives a neutral
// result for it. Paths are native (POSIX) paths.
#include <QByteArray>
#include <QString>
#include <optional>

class FileItem {
public:
    FileItem() = default;
    explicit FileItem(const QString& nativePath);

    bool isNull() const { return m_path.isEmpty(); }
    QString nativePath() const { return m_path; }
    // The path with shell special characters and blanks escaped by back-slashes.
    QString shellPath() const;

    bool exists() const;
    bool isFolder() const;
    FileItem child(const QString& name) const;
    FileItem parent() const;
    bool createFolder() const;
    // Removes a file or an empty folder.
    bool remove() const;
    bool copyTo(const FileItem& destination) const;
    // The whole content of a regular file of at most `maxBytes` bytes (links
    // followed). Anything else (a folder, FIFO, device or socket, a larger
    // file, one that cannot be opened) is refused at once, never waited on or
    // read further; `reason` then says why in a few words ("it is not a
    // regular file", the system's error text).
    std::optional<QByteArray> readAll(qint64 maxBytes, QString* reason = nullptr) const;
    // How many times readAll has read the file at `path` in this process: the
    // seam that lets tests hold a command to reading each file once.
    static quint64 readsSoFar(const QString& path);

    // The current user's write permission as the permission bits grant it: the
    // administrator may write whatever carries any write bit, but a file without
    // one is read-only for everybody. For an entry that does not exist yet:
    // whether its folder is writeable.
    bool isWriteable() const;
    // The file's immutable flag (macOS "uchg", Linux immutable attribute).
    bool isLocked() const;

    bool operator==(const FileItem& other) const { return m_path == other.m_path; }

private:
    QString m_path;
};
