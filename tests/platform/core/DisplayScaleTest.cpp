/*
 * Checks that the display scale matches the primary screen's pixel ratio, or 2.0 without a screen,
 * on the main and a second thread alike.
 */
#include "platform/core/DisplayScale.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <thread>

TEST(DisplayScale, FollowsThePrimaryScreenAndAFixedScale) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const double expected = screen ? screen->devicePixelRatio() : 2.0;
    EXPECT_DOUBLE_EQ(DisplayScale::current(), expected);
    double fromThread = 0;
    std::thread([&] { fromThread = DisplayScale::current(); }).join();
    EXPECT_DOUBLE_EQ(fromThread, expected);

    DisplayScale::setFixed(3);
    EXPECT_DOUBLE_EQ(DisplayScale::current(), 3.0);
    // Zero lifts the fixed scale, so the screen's own ratio counts again.
    DisplayScale::setFixed(0);
    EXPECT_DOUBLE_EQ(DisplayScale::current(), expected);
}
