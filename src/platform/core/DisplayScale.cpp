/*
 * Keeps the primary screen's pixel ratio in an atomic that signal handlers on the main thread
 * refresh, so current() can answer on any thread without touching QScreen. A fixed scale wins over
 * the stored one, and 2.0 stands in while neither is above zero.
 */
#include "platform/core/DisplayScale.h"

#include "platform/core/Dispatch.h"

#include <QGuiApplication>
#include <QScreen>

#include <atomic>

namespace DisplayScale {
namespace {

constexpr double kNoScreenScale = 2.0;
std::atomic<double> screenScale{0.0};  // 0: not read yet or no screen
std::atomic<double> fixedScale{0.0};
std::atomic<bool> tracking{false};
std::atomic<bool> trackingPosted{false};

void readPrimaryScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const double ratio = screen ? screen->devicePixelRatio() : 0.0;
    screenScale.store(ratio > 0 ? ratio : 0.0);
}

} // namespace

void trackPrimaryScreen() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // The exchange comes last, so a call refused for want of an application or for being on
    // another thread leaves tracking false and a later call can still start it.
    if (!app || !Dispatch::isMainThread() || tracking.exchange(true))
        return;
    readPrimaryScreen();
    auto follow = [app](QScreen* screen) {
        if (!screen)
            return;
        QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, app, readPrimaryScreen);
        QObject::connect(screen, &QScreen::geometryChanged, app, readPrimaryScreen);
    };
    follow(QGuiApplication::primaryScreen());
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, app, [follow](QScreen* screen) {
        follow(screen);
        readPrimaryScreen();
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, app, readPrimaryScreen);
}

double current() {
    const double fixed = fixedScale.load();
    if (fixed > 0)
        return fixed;
    // Off the main thread, the first caller posts the setup and later ones don't repeat it; until
    // it has run they get 2.0.
    if (!tracking.load()) {
        if (Dispatch::isMainThread())
            trackPrimaryScreen();
        else if (QCoreApplication::instance() && !trackingPosted.exchange(true))
            Dispatch::onMain(trackPrimaryScreen);
    }
    const double scale = screenScale.load();
    return scale > 0 ? scale : kNoScreenScale;
}

void setFixed(double scale) { fixedScale.store(scale > 0 ? scale : 0.0); }

} // namespace DisplayScale
