#pragma once

// What nearly every screen needs of the platform, without the namespace.

#include <fmt/core.h>

#include <functional>
#include <string>

#include "platform/action/Actions.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Value.h"
#include "platform/scene/Label.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"

// The log is the one exception: write `engine::log::warn`, since plain `log` is the logarithm.
using namespace engine;
