/*
 * Puts an empty scene on the shared Director for the length of one test. Time moves only when a
 * test calls run or steps the director itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/Director.h"
#include "platform/scene/TouchDispatcher.h"

/// An empty running scene with no window, for tests of nodes, actions and touches.
class Stage : public testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    Stage() {
        director->runWithScene(scene);
        director->step(0);
    }
    ~Stage() override { director->end(); }

    void run(double seconds) {
        // Rounds to whole frames: 0.5 seconds make 30 steps, 0.01 make one, and 0.005 make none.
        for (long frames = std::lround(seconds / kFrame); frames > 0; --frames) director->step(kFrame);
    }
    engine::Node* addNode(int z = 0) { return scene->addChild(engine::Node::create(), z); }

    // The two members below depend on the order here, since touches is fetched through director.
    engine::Director* director = engine::Director::getInstance();
    engine::TouchDispatcher& touches = director->getTouchDispatcher();
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
};
