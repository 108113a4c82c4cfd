#pragma once

// The engine core, in one include.
//
//   Maths        Mathf.hpp (Clamp, Clamp01, Lerp, Repeat, MoveTowards, RoundToInt), Vector2.hpp,
//                Vector3.hpp, Quaternion.hpp, Matrix4.hpp, Color.hpp, Random.hpp
//   Services     Time.hpp (frame seconds, clocks, time scale), Log.hpp (info/error log and
//                LogCapture), Application.hpp (quit request), Assert.hpp (PLATFORM_ASSERT)
//   Handles      Ref.hpp: Ref<T> to objects, transforms and components; reads absent once the
//                target is destroyed
//   Scene        SceneObject.hpp, Transform.hpp, Component.hpp (callbacks), Cloneable.hpp (Clone
//                for template copies), Scene.hpp (lifecycle, find, instantiate, destroy, load)
//   Routines     Routine.hpp (coroutines and their waits), RoutineRunner.hpp
//   Frame loop   Engine.hpp (frame order, stage hooks), Backend.hpp, HeadlessBackend.hpp
//   Testing      TestHost.hpp
//   Components   WaypointPath.hpp

#include "platform/core/Application.hpp"
#include "platform/core/Assert.hpp"
#include "platform/core/Backend.hpp"
#include "platform/core/Cloneable.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/HeadlessBackend.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/core/Matrix4.hpp"
#include "platform/core/Quaternion.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/RoutineRunner.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/core/WaypointPath.hpp"
