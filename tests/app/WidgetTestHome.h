#pragma once
// Qt Test programs keep settings and crash reports in a private folder, as the
// GoogleTest main does, so tests never touch the user's.
#include <QTemporaryDir>
#include <QtGlobal>

struct WidgetTestHome {
    QTemporaryDir home;
    WidgetTestHome() {
        qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
        qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
        qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
    }
};
