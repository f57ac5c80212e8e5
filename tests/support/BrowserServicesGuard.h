#pragma once
// Tests that put fakes into the window's shared services keep one of these
// first: the services in place before go back however the test leaves, a
// failed check included, so no later test runs against this one's fakes.
// Header only: the support library itself does not link the browser.
#include "browser/BrowserServices.h"

namespace TestSupport {

class BrowserServicesGuard {
public:
    BrowserServicesGuard() : saved_(BrowserServices::shared()) {}
    ~BrowserServicesGuard() { BrowserServices::shared() = saved_; }
    BrowserServicesGuard(const BrowserServicesGuard&) = delete;
    BrowserServicesGuard& operator=(const BrowserServicesGuard&) = delete;

private:
    BrowserServices saved_;
};

} // namespace TestSupport
