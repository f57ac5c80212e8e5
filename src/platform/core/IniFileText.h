#pragma once
// The text of an INI settings file, byte for byte as Qt's QSettings (Qt 6)
// writes it, so a file we write reads back through QSettings to the same
// keys and values. Keys before the first '/' name the section; keys with
// none are in [General]. Sections and keys come in key order, as Qt writes
// them.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

QByteArray iniFileText(const QMap<QString, QVariant>& values);
