#pragma once
// The group list read from the "[CX Groups]" section of the group file.
// Positions are 1-based; 0 means not found.
#include <QString>
#include <QStringList>
#include <QVector>

#include "groups/NameIndex.h"

struct LocalGroup {
    QString Name;          // as written in the file, trimmed
    QStringList SubGroup;  // position 0 is an empty placeholder; names follow from 1
};

class LocalGroups {
public:
    LocalGroups();

    qint32 Count = 0;
    QVector<LocalGroup> g_CxGroups;  // positions 1..Count; position 0 holds no group

    // Fills the list from the "[CX Groups]" section. The first entry of a name
    // (letter case and surrounding blanks ignored) wins with its subgroups.
    void LoadAllGroups(const QString& text);
    int g_iFindGroup(const QString& name) const;
    QString GetSection(const QString& header, const QString& text) const;
    // The name of the first group entry; `text` keeps what follows it.
    QString GetGroup(QString& text) const;
    QString GetSubGroup(const QString& text) const;
    bool AddGroup(const QString& name);
    // The placeholder followed by the subgroup names that open `text`; `text`
    // keeps what follows them.
    QStringList GetGroupArray(QString& text) const;

private:
    // Upper-cased trimmed name -> position, so that a lookup does not walk the
    // list; it covers positions 1 to m_indexed.
    NameIndex m_index;
    qint32 m_indexed = 0;
};
