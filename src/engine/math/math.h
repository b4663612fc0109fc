#pragma once

// Space is left-handed: x right, y up, z forward. Angles are degrees. Interpolation clamps its factor unless its name
// says otherwise. Random numbers are in random.h.

#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/geometry.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/scalar.h"
#include "engine/math/vector.h"
