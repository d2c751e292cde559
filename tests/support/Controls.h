#pragma once
// Finds a window's controls by their object names, as the window names them,
// so that tests need no access to its members. A name that is missing or of
// another kind ends the test program with a message naming it (a null
// control would only crash further on).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

template <class T = QObject>
T* named(const QObject& root, const char* name) {
    T* found = root.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s named \"%s\" under \"%s\"", T::staticMetaObject.className(), name,
               qPrintable(root.objectName()));
    return found;
}
