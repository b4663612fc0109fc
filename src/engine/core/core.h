#pragma once

// Everything that writing a component takes.
#include "base/error.h"
#include "base/log.h"
#include "engine/core/event.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
