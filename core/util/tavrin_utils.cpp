/*
 * Stateless helpers for random choice, screen conversion and curves; the point list is built by
 * evaluating the single-point formula at even steps of t.
 */
#include "core/util/tavrin_utils.h"

#include <cstdio>

#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/ui/camera.h"

using namespace qv;

bool TavrinUtils::RandomBool() { return Random::Range(0, 2) == 0; }

Vector3 TavrinUtils::screenToWorld(Vector3 mousePos) {
    Camera* cam = Camera::main();
    if (!cam) {
        Log::Warning("screenToWorld: no main camera; the point is taken as it is");
        return {mousePos.x, mousePos.y, 0};
    }
    // The incoming z still takes part in the camera's conversion; only the result is flattened to
    // z 0.
    Vector3 w = cam->ScreenToWorldPoint(mousePos);
    w.z = 0;
    return w;
}

// The three weights sum to 1 for any t; at t = 0.5 they are 0.25, 0.5 and 0.25.
Vector3 TavrinUtils::CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

std::vector<Vector3> TavrinUtils::GetBeizerList(Vector3 startPoint, Vector3 controlPoint, Vector3 endPoint,
                                                int segmentNum) {
    std::vector<Vector3> points;
    if (segmentNum <= 0) return points;
    points.reserve(size_t(segmentNum));
    // Four segments give t = 0.25, 0.5, 0.75 and 1, so the last point is the end point.
    for (int i = 1; i <= segmentNum; ++i) {
        float t = float(i) / float(segmentNum);
        Vector3 p = CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint);
        points.push_back(p);
        char line[96];
        // Very large coordinates are cut off at the buffer's end in the log line; the stored point
        // is unaffected.
        std::snprintf(line, sizeof line, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
        Log::Info(line);
    }
    return points;
}
