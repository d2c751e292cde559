#pragma once
// The group list read from the "[CX Groups]" section of the group file.
// Positions are 1-based; 0 means not found.
#include <QString>
#include <QStringList>
#include <QVector>

struct LocalGroup {
    QString Name;          // as written in the file, trimmed
    QStringList SubGroup;  // position 0 is an empty placeholder; names follow from 1
};

class LocalGroups {
public:
    LocalGroups();

    qint32 Count = 0;
    QVector<LocalGroup> g_CxGroups;  // positions 1..Count; position 0 holds no group

    void LoadAllGroups(const QString& text);
    int g_iFindGroup(const QString& name) const;
    QString GetSection(const QString& header, const QString& text) const;
    QString GetGroup(QString& text) const;
    QString GetSubGroup(const QString& text) const;
    bool AddGroup(const QString& name);
    QStringList GetGroupArray(QString& text) const;
};
