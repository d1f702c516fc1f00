#pragma once
// Small static helpers: a coin flip, touches to world points, and quadratic Bezier points.
#include <vector>

#include "platform/engine/math.h"

class TavrinUtils {
public:
    // True or false, one half each (an integer draw from {0, 1}; 0 is true).
    static bool RandomBool();
    // The main camera's world point under a screen point, with z set to 0.
    static qv::Vector3 screenToWorld(qv::Vector3 mousePos);
    // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2: a quadratic curve with control point p1,
    // whatever the name says.
    static qv::Vector3 CalculateCubicBezierPoint(float t, qv::Vector3 p0, qv::Vector3 p1, qv::Vector3 p2);
    // segmentNum points at t = i / segmentNum for i = 1..segmentNum: the start point is not
    // in the list, the end point is last. Each point is logged.
    static std::vector<qv::Vector3> GetBeizerList(qv::Vector3 startPoint, qv::Vector3 controlPoint,
                                                  qv::Vector3 endPoint, int segmentNum);
};
