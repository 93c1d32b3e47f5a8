/*
 * Gives a test a running but empty scene by acting as the driver's application itself. The
 * constructor launches the driver, and didFinishLaunching puts the settings, search paths and
 * texture key in place before the scene runs.
 */
#pragma once

#include <gtest/gtest.h>

#include "common/Paths.h"
#include "common/Settings.h"
#include "platform/core/Files.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Director.h"
#include "tests/support/TempDirectory.h"
#include "tools/driver/Driver.h"

/// An empty scene with the package's pictures and fonts and a driver, but no game and no server.
class Screen : public testing::Test, private engine::Application {
protected:
    Screen() { driver.launch(); }
    // The key is static state of the cache and would outlive the fixture, so it is reset for later
    // tests in the same process.
    ~Screen() override { engine::TextureCache::setKey({}); }

    static engine::Scene* scene() { return engine::Director::getInstance()->getRunningScene(); }

    // Declared before the driver, which is given its path; so the directory exists first and is
    // removed last.
    TempDirectory data;
    Driver driver{*this,
                  {.packageDirectory = common::buildDirectory() / "package",
                   .dataDirectory = data.path(),
                   .shotDirectory = common::buildDirectory() / "shots/Screen"}};

private:
    bool didFinishLaunching() override {
        // Has to come first, as the texture key below is read from the current settings.
        common::Settings::setCurrent(common::Settings::load(common::sourceDirectory() / "config/settings.json"));
        engine::Files::setSearchPaths({"images", common::buildDirectory() / "resources"});
        engine::TextureCache::setKey(common::Settings::current().textureKey);
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        return true;
    }
    void didEnterBackground() override {}
    void willEnterForeground() override {}
};
