#pragma once
// The group list read from the "[CX Groups]" section of the group file.
// Positions are 1-based; 0 means not found.
//
// A list can hold a hundred thousand groups, so it is kept compact: the file's
// bytes (shared, not copied) and where each name lies in them, plus a table
// of positions by name. Names become strings only when asked for.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "groups/GroupScan.h"
#include "groups/NameIndex.h"

struct LocalGroup {
    QString Name;          // as written in the file, trimmed
    QStringList SubGroup;  // position 0 is an empty placeholder; names follow from 1
};

class LocalGroups;

// The groups by position, each made when asked for: `list.g_CxGroups[i]`.
// Position 0 holds no group.
class LocalGroupRows {
public:
    explicit LocalGroupRows(const LocalGroups* list) : m_list(list) {}
    qsizetype size() const;
    LocalGroup operator[](qsizetype position) const;

private:
    friend class LocalGroups;
    const LocalGroups* m_list;
};

class LocalGroups {
public:
    LocalGroups() = default;
    LocalGroups(const LocalGroups& other);
    LocalGroups(LocalGroups&& other) noexcept;
    LocalGroups& operator=(const LocalGroups& other);
    LocalGroups& operator=(LocalGroups&& other) noexcept;

    qint32 Count = 0;
    LocalGroupRows g_CxGroups{this};  // positions 1..Count

    // Fills the list from the "[CX Groups]" section of the group file's
    // bytes (UTF-8, or Latin-1 when not valid UTF-8). The first entry of a
    // name (letter case and surrounding blanks ignored) wins with its
    // subgroups. `stop` is asked every few thousand entries; when it says
    // stop, the list is left empty and the result is false.
    bool ReadGroupFile(const QByteArray& bytes, const GroupScan::Stop& stop = {});
    // The same from text.
    void LoadAllGroups(const QString& text);

    int g_iFindGroup(const QString& name) const;
    // The group's name; "" for a position outside the list.
    QString Name(int position) const;
    // The placeholder followed by the group's subgroup names.
    QStringList SubGroups(int position) const;

    // Adds a group at the end unless its name is listed; true when added.
    bool AddGroup(const QString& name);
    // Adds a subgroup to the last group added.
    void AddSubGroup(const QString& name);

private:
    // Names read from the file lie in m_bytes; names added one by one lie in
    // m_added (UTF-8), marked by this bit of their position.
    static constexpr quint32 kAdded = 0x8000'0000u;

    // A name as compared: trimmed and upper-cased; kept as bytes when that
    // is ASCII (nearly always), so that no name becomes a string to be
    // compared.
    struct Key {
        bool ascii = true;
        QByteArray bytes;
        QString text;
        size_t hash() const;
        bool operator==(const Key& other) const;
        void setText(QStringView name);
    };

    QString nameAt(GroupScan::Span span) const;
    void keyOf(GroupScan::Span span, Key& key) const;
    bool insertName(GroupScan::Span span, Key& key, Key& other);
    void clear();

    QByteArray m_bytes;
    bool m_latin1 = false;
    QByteArray m_added;
    std::vector<GroupScan::Span> m_names;      // group i at i - 1
    std::vector<quint32> m_firstSubGroup;      // group i's first subgroup at i - 1
    std::vector<GroupScan::Span> m_subGroups;  // in group order
    NameIndex m_index;
};
