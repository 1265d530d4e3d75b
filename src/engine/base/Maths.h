// Maths helpers on glm for movement and angles: spring smoothing, angle steps, rotation about a
// pivot. Angles are in degrees; positive angles turn by the right-hand rule about their axis.
#pragma once

#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::Maths {

inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// One step of a critically damped spring from current towards target: it arrives in roughly
// smoothTime seconds without overshooting. velocity (units per second) is carried from step to
// step by the caller and updated here. The speed towards the target is kept at or below maxSpeed
// (units per second; Infinity for no limit). A step that would pass the target stops on it with
// velocity 0. A deltaTime (seconds) of 0 or less changes nothing; smoothTime is at least 0.0001.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
glm::vec2 SmoothDamp(glm::vec2 current, glm::vec2 target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);

// t wrapped into [0, length); 0 when length is not positive.
float Repeat(float t, float length);
// The shortest turn from current to target, in (-180, 180] degrees (exactly opposite gives +180).
float DeltaAngle(float current, float target);
// current moved towards target by at most maxDelta; target itself once within reach.
float MoveTowards(float current, float target, float maxDelta);
// current turned towards target the shortest way round by at most maxDelta degrees; target itself
// (as given, not wrapped) once within reach. A negative maxDelta turns away.
float MoveTowardsAngle(float current, float target, float maxDelta);

// The rotation by degrees about axis (any length); none for a zero axis.
glm::quat AngleAxis(float degrees, glm::vec3 axis);
// point turned about the line through pivot along axis by degrees; point itself for a zero axis.
glm::vec3 RotateAround(glm::vec3 point, glm::vec3 pivot, glm::vec3 axis, float degrees);

// Equal within 1e-6, relative to the larger magnitude once that exceeds 1.
bool Approximately(float a, float b);

}  // namespace engine::Maths
